import { describe, expect, it } from 'vitest';
import { ApiError } from './api-error';
import {
  isDiscountNotReady,
  isDiscountReload,
  isLargeRateChange,
  isTooLarge,
  isTransient,
  isUnsupportedMedia,
  isWritesDisabled,
  supportRequestId,
} from './error-rules';

const err = (status: number, extra: Partial<ConstructorParameters<typeof ApiError>[0]> = {}) => new ApiError({ status, ...extra });

describe('isTransient', () => {
  it.each([
    ['no answer', err(0, { code: 'network_error' }), true],
    ['502', err(502), true],
    ['503', err(503), true],
    ['504', err(504), true],
    ['500', err(500), false],
    ['upstream_unavailable on 500', err(500, { code: 'upstream_unavailable' }), true],
    ['timeout on 422', err(422, { code: 'timeout' }), true],
    ['writes disabled on 503', err(503, { code: 'writes_disabled' }), false],
    ['jofotara disabled on 503', err(503, { code: 'jofotara_disabled' }), false],
    ['snapshot reason on 504', err(504, { reason: 'snapshot_failed' }), false],
    ['other reason on 504', err(504, { reason: 'busy' }), true],
    ['422', err(422), false],
    ['not an ApiError', new Error('x'), false],
  ])('%s', (_label, error, want) => {
    expect(isTransient(error)).toBe(want);
  });
});

describe('supportRequestId', () => {
  it.each([
    ['500 with id', err(500, { requestId: 'abcdef0123456789' }), 'abcdef0123456789'],
    ['status 0 with id', err(0, { requestId: 'r0' }), 'r0'],
    ['server fault code on 409', err(409, { code: 'upstream_error', requestId: 'r1', detailAr: 'نص' }), 'r1'],
    ['default text of its status', err(404, { requestId: 'r2' }), 'r2'],
    ['own Arabic text of a client error', err(409, { requestId: 'r3', detailAr: 'الفاتورة مقفلة' }), null],
    ['500 without id', err(500), null],
    ['not an ApiError', new Error('x'), null],
  ])('%s', (_label, error, want) => {
    expect(supportRequestId(error)).toBe(want);
  });
});

describe('predicates', () => {
  it.each([
    [isTooLarge, err(400, { code: 'result_too_large' }), true],
    [isWritesDisabled, err(503, { code: 'writes_disabled' }), true],
    [isWritesDisabled, err(503, { code: 'jofotara_disabled' }), true],
    [isWritesDisabled, err(503), false],
    [isDiscountReload, err(409, { code: 'discount_reload' }), true],
    [isDiscountNotReady, err(409, { code: 'discount_not_ready' }), true],
    [isUnsupportedMedia, err(415), true],
    [isUnsupportedMedia, err(400, { code: 'unsupported_media_type' }), true],
    [isUnsupportedMedia, err(400), false],
    [isLargeRateChange, err(409, { code: 'confirm_large_change' }), true],
    [isLargeRateChange, err(409, { detailAr: 'تأكيد مطلوب (confirm_large_change)' }), true],
    [isLargeRateChange, err(409), false],
    [isTooLarge, new Error('result_too_large'), false],
  ])('%o on %o', (predicate, error, want) => {
    expect(predicate(error)).toBe(want);
  });
});
