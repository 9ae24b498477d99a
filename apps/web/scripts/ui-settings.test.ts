// @vitest-environment node
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { DEFAULT_API_URL, DEFAULT_PUBLIC_WEB_URL, parseTarget, uiBuildConfig } from './ui-settings';

const KEY = 'sb_publishable_qalamorLocalDevelopmentKey00001';

function settings(overrides: Record<string, unknown> = {}): string {
  return JSON.stringify({
    ui_version: '20261231.1.0',
    api_base_url: 'https://api.example.test',
    identity_url: 'https://id.example.test',
    identity_publishable_key: KEY,
    download_page: 'https://qalamor.app/download',
    support_whatsapp: '962790000000',
    current_system_url: 'https://app.example.test',
    ...overrides,
  });
}

describe('uiBuildConfig', () => {
  it('maps the repository settings file', () => {
    const json = readFileSync(new URL('../../../config/settings.json', import.meta.url), 'utf8');
    const result = uiBuildConfig(json, 'desktop');
    expect(result).toEqual({
      ok: true,
      value: {
        apiUrl: 'http://127.0.0.1:8787',
        desktop: true,
        uiVersion: '20261231.1.0',
        supabaseUrl: 'http://127.0.0.1:8787',
        supabaseAnonKey: KEY,
        downloadPage: 'https://qalamor.app/download',
        supportWhatsapp: '962790000000',
        // The reference server is no current system: none is configured by default.
        currentSystemUrl: '',
        publicWebUrl: 'http://127.0.0.1:5173',
      },
    });
  });

  it.each([
    ['https://view.example.test/', 'https://view.example.test'],
    ['', DEFAULT_PUBLIC_WEB_URL],
    [undefined, DEFAULT_PUBLIC_WEB_URL],
  ])('public_web_url %j gives publicWebUrl %j', (url, want) => {
    const result = uiBuildConfig(settings({ public_web_url: url }), 'desktop');
    expect(result.ok && result.value.publicWebUrl).toBe(want);
  });

  it.each([
    [{ download_page: 'http://qalamor.app/download' }, 'download_page'],
    [{ download_page: 'javascript:alert(1)' }, 'download_page'],
    [{ support_whatsapp: '+962 79' }, 'support_whatsapp'],
    [{ current_system_url: 'javascript:alert(1)' }, 'current_system_url'],
    [{ current_system_url: 'https://app.example.test/?next=x' }, 'current_system_url'],
    [{ current_system_url: undefined }, 'current_system_url'],
    [{ public_web_url: 'qalamor://localhost' }, 'public_web_url'],
    [{ public_web_url: 'https://view.example.test/?x=1' }, 'public_web_url'],
    [{ public_web_url: 5173 }, 'public_web_url'],
  ])('refuses %j', (overrides, field) => {
    const result = uiBuildConfig(settings(overrides), 'desktop');
    expect(result.ok).toBe(false);
    expect(!result.ok && result.error).toContain(field);
  });

  it.each([
    ['https://api.example.test', 'https://api.example.test'],
    ['https://api.example.test/', 'https://api.example.test'],
    ['https://api.example.test/base///', 'https://api.example.test/base'],
    ['', DEFAULT_API_URL],
    ['/', DEFAULT_API_URL],
  ])('api_base_url %j gives apiUrl %j', (api, want) => {
    const result = uiBuildConfig(settings({ api_base_url: api }), 'desktop');
    expect(result.ok && result.value.apiUrl).toBe(want);
  });

  it.each([
    ['https://app.example.test/', 'https://app.example.test'],
    ['http://127.0.0.1:8787', 'http://127.0.0.1:8787'],
    ['', ''],
  ])('current_system_url %j gives currentSystemUrl %j', (url, want) => {
    const result = uiBuildConfig(settings({ current_system_url: url }), 'desktop');
    expect(result.ok && result.value.currentSystemUrl).toBe(want);
  });

  it.each([
    ['desktop', true],
    ['web', false],
  ] as const)('target %s sets desktop %s', (target, want) => {
    const result = uiBuildConfig(settings(), target);
    expect(result.ok && result.value.desktop).toBe(want);
  });

  it.each([
    ['a short key', settings({ identity_publishable_key: KEY.slice(1) }), 'identity_publishable_key'],
    ['a long key', settings({ identity_publishable_key: `${KEY}x` }), 'identity_publishable_key'],
    ['a key with a dash', settings({ identity_publishable_key: `${KEY.slice(1)}-` }), 'identity_publishable_key'],
    ['an empty key', settings({ identity_publishable_key: '' }), 'identity_publishable_key'],
    ['a missing key', settings({ identity_publishable_key: undefined }), 'identity_publishable_key'],
    ['a numeric api url', settings({ api_base_url: 8787 }), 'api_base_url'],
    ['a missing identity url', settings({ identity_url: undefined }), 'identity_url'],
    ['an empty ui version', settings({ ui_version: '' }), 'ui_version'],
    ['broken JSON', '{"ui_version": ', 'not valid JSON'],
    ['an array', '[]', 'JSON object'],
  ])('refuses %s', (_label, json, mentions) => {
    const result = uiBuildConfig(json, 'desktop');
    expect(result.ok).toBe(false);
    expect(!result.ok && result.error).toContain(mentions);
  });

  it('keeps the key out of the error text', () => {
    const leaked = 'sb_publishable_thisKeyIsFarTooLongToBeAccepted00000';
    const result = uiBuildConfig(settings({ identity_publishable_key: leaked }), 'desktop');
    expect(!result.ok && result.error).not.toContain(leaked);
  });
});

describe('parseTarget', () => {
  it.each([
    [undefined, 'desktop'],
    ['', 'desktop'],
    ['desktop', 'desktop'],
    ['web', 'web'],
  ])('%j is %s', (value, want) => {
    expect(parseTarget(value)).toEqual({ ok: true, value: want });
  });

  it.each(['Desktop', 'browser'])('refuses %j', (value) => {
    expect(parseTarget(value).ok).toBe(false);
  });
});
