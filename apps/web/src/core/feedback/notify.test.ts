import { afterEach, describe, expect, it } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import { failureText, notify } from './notify';
import { clearToasts, getToasts } from './toast-store';

afterEach(() => clearToasts());

const unsure = 'لم نتأكد إن كان الحفظ قد تم. أعد المحاولة بالضغطة نفسها — لن يتكرر السجل.';

describe('failureText', () => {
  it.each([
    [new ApiError({ status: 0, code: 'network_error' }), undefined, unsure],
    [new ApiError({ status: 504 }), 'تعذّر حفظ الفاتورة', `تعذّر حفظ الفاتورة — ${unsure}`],
    [new ApiError({ status: 409, detailAr: 'الفترة مقفلة' }), 'تعذّر الترحيل', 'تعذّر الترحيل — الفترة مقفلة'],
    [new ApiError({ status: 503, code: 'writes_disabled', detailAr: 'متوقف' }), undefined, 'متوقف'],
    [new Error('x'), '', 'حدث خطأ غير متوقع. أعد المحاولة.'],
  ])('%o with prefix %j', (error, prefix, want) => {
    expect(failureText(error, prefix)).toBe(want);
  });
});

it('an aborted request shows no toast', () => {
  notify.failed(new DOMException('gone', 'AbortError'));
  expect(getToasts()).toEqual([]);
});

it('run gives ok with the value and a success toast, or ok false with the error and an error toast', async () => {
  await expect(notify.run(async () => 7, 'تم الحفظ')).resolves.toEqual({ ok: true, value: 7 });
  const error = new ApiError({ status: 422 });
  await expect(notify.run(() => Promise.reject(error), 'تم', 'تعذّر الحفظ')).resolves.toEqual({ ok: false, error });
  expect(getToasts().map((t) => [t.kind, t.text])).toEqual([
    ['success', 'تم الحفظ'],
    ['error', 'تعذّر الحفظ — البيانات المرسلة غير مكتملة أو غير صحيحة.'],
  ]);
});

it('saved and info show their kinds', () => {
  notify.saved('أ');
  notify.info('ب');
  expect(getToasts().map((t) => t.kind)).toEqual(['success', 'info']);
});
