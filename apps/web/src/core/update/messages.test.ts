import { expect, it } from 'vitest';
import { addressOf, DEFAULT_DOWNLOAD_PAGE, downloadPage, httpsUrl } from './download-page';
import { messageFor } from './messages';

it.each([
  ['install_failed', 'تعذّر تثبيت التحديث. حاول مرة أخرى، أو نزّل أحدث نسخة من qalamor.app/download.'],
  ['no_update', 'لا يتوفر تحديث تلقائي الآن. نزّل أحدث نسخة من qalamor.app/download وثبّتها فوق النسخة الحالية.'],
  ['check_failed', 'تعذّر التحقق من التحديث الآن. تأكد من اتصالك بالإنترنت ثم حاول مرة أخرى، أو نزّل أحدث نسخة من qalamor.app/download.'],
  ['unavailable', 'تعذّر التحقق من التحديث الآن. تأكد من اتصالك بالإنترنت ثم حاول مرة أخرى، أو نزّل أحدث نسخة من qalamor.app/download.'],
] as const)('messageFor(%s)', (code, want) => {
  expect(messageFor(code, 'https://qalamor.app/download')).toBe(want);
});

it('the download page defaults to the build setting', () => {
  expect(downloadPage()).toBe(DEFAULT_DOWNLOAD_PAGE);
  expect(messageFor('no_update')).toContain(addressOf(DEFAULT_DOWNLOAD_PAGE));
});

it.each([
  ['https://qalamor.app/download', 'https://qalamor.app/download'],
  ['http://qalamor.app/download', null],
  ['qalamor.app/download', null],
  ['javascript:alert(1)', null],
  [42, null],
])('httpsUrl(%j) is %j', (value, want) => {
  expect(httpsUrl(value)).toBe(want);
});

it.each([
  ['https://qalamor.app/download', 'qalamor.app/download'],
  ['https://qalamor.app/', 'qalamor.app'],
])('addressOf(%s) is %s', (url, want) => {
  expect(addressOf(url)).toBe(want);
});
