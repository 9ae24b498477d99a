import { describe, expect, it } from 'vitest';
import { versionRequirement } from './version-requirement';

const DEFAULT = 'https://qalamor.app/download';
const config = (os: string, entry: unknown) => ({ support_whatsapp: '962790000000', desktop: { [os]: entry } });
const info = (os: string, shell_version = '0.1.0') => ({ os, shell_version });

describe('versionRequirement', () => {
  it.each<[string, unknown, { os: string; shell_version: string } | null, object]>([
    [
      'windows shell below the minimum',
      config('windows', { min_shell_version: '0.2.0', download_url: 'https://qalamor.app/win' }),
      info('windows'),
      { required: true, current: '0.1.0', minimum: '0.2.0', downloadUrl: 'https://qalamor.app/win' },
    ],
    [
      'macos shell at the minimum',
      config('macos', { min_shell_version: '0.1.0', download_url: 'https://qalamor.app/mac' }),
      info('macos'),
      { required: false, minimum: '0.1.0', downloadUrl: 'https://qalamor.app/mac' },
    ],
    [
      'linux is read too',
      config('linux', { min_shell_version: 'v1.0.0' }),
      info('linux'),
      { required: true, minimum: 'v1.0.0', downloadUrl: DEFAULT },
    ],
    [
      'an http download URL is replaced by the default page',
      config('windows', { min_shell_version: '9.0.0', download_url: 'http://qalamor.app/win' }),
      info('windows'),
      { required: true, downloadUrl: DEFAULT },
    ],
    [
      'an unparseable download URL is replaced by the default page',
      config('windows', { min_shell_version: '9.0.0', download_url: 'not a url' }),
      info('windows'),
      { required: true, downloadUrl: DEFAULT },
    ],
    ['another os is never held', config('android', { min_shell_version: '9.0.0' }), info('android'), { required: false, minimum: null }],
    ['the entry of another os does not apply', config('macos', { min_shell_version: '9.0.0' }), info('windows'), { required: false }],
    ['no shell (web build)', config('windows', { min_shell_version: '9.0.0' }), null, { required: false, current: null }],
    ['config still loading', undefined, info('windows'), { required: false, downloadUrl: DEFAULT }],
    [
      'a minimum that is not a full version',
      config('windows', { min_shell_version: '2.0' }),
      info('windows'),
      { required: false, minimum: '2.0' },
    ],
    ['a malformed entry', config('windows', { min_shell_version: 2 }), info('windows'), { required: false }],
  ])('%s', (_label, appConfig, shell, want) => {
    expect(versionRequirement(appConfig, shell, DEFAULT)).toMatchObject(want);
  });
});
