import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import { apiSend } from '@/lib/api/request';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { WriteErrorBox } from './write-error-box';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const text = () => screen.getByRole('alert').textContent ?? '';

it.each([
  [
    'no answer, with an id',
    new ApiError({ status: 0, code: 'network_error', carriesClientId: true }),
    'لم نتأكد إن كان الحفظ قد تم',
    'انقطع الاتصال أثناء الإرسال. بياناتك باقية في النموذج. أعد المحاولة بالضغطة نفسها: الطلب يحمل المعرّف نفسه، فإن كان قد حُفظ فلن يتكرر، وإلا سيُحفظ مرة واحدة.',
  ],
  [
    'a gateway time-out without an id',
    new ApiError({ status: 504, carriesClientId: false }),
    'لم نتأكد إن كان الحفظ قد تم',
    'الخادم لم يردّ في الوقت المناسب. بياناتك باقية في النموذج. هذا الإجراء لا يحمل معرّفاً يمنع التكرار، فقد يكون نُفّذ فعلاً: افتح السجل وتحقق من النتيجة قبل أن تعيد المحاولة.',
  ],
  [
    'a stale discount',
    new ApiError({ status: 409, code: 'discount_reload', detailAr: 'تغيّر الخصم' }),
    'حدّث الصفحة قبل أن تحفظ',
    'هذا المستند عليه خصم محفوظ والصفحة التي أمامك قديمة — حدّث الصفحة ثم أعد المحاولة حتى لا يضيع الخصم.تغيّر الخصم',
  ],
  [
    'JoFotara switched off',
    new ApiError({ status: 503, code: 'jofotara_disabled', detailAr: 'الربط موقوف' }),
    'الربط مع الفوترة الوطنية متوقف في النسخة التجريبية',
    'لم يُرسل شيء ولم يُصدر مستند، وبياناتك باقية كما هي. أعد المحاولة بعد تفعيل الربط — لن يتكرر المستند.الربط موقوف',
  ],
  [
    'writes switched off',
    new ApiError({ status: 503, code: 'writes_disabled' }),
    'الحفظ متوقف مؤقتاً في النسخة التجريبية',
    'لم يُحفظ شيء، وبياناتك باقية في النموذج كما هي. يمكنك المحاولة مرة أخرى لاحقاً بالضغطة نفسها — لن يتكرر المستند.',
  ],
  [
    'discounts not ready',
    new ApiError({ status: 409, code: 'discount_not_ready' }),
    'تعذّر الحفظ',
    'ميزة الخصم لم تُفعَّل بعد في قاعدة البيانات — احفظ المستند بدون خصم أو تواصل مع الدعم.',
  ],
  [
    'not JSON',
    new ApiError({ status: 415 }),
    'تعذّر الحفظ',
    'تعذّر إرسال الطلب بصيغة غير مدعومة. حدّث الصفحة وأعد المحاولة، وإن تكرر فتواصل مع الدعم.',
  ],
  [
    'field errors',
    new ApiError({ status: 422, fields: { name: 'x' } }),
    'تعذّر الحفظ',
    'البيانات المرسلة غير مكتملة أو غير صحيحة.راجع الحقول المعلّمة بالأحمر.',
  ],
  ['anything else', new Error('boom'), 'تعذّر الحفظ', 'حدث خطأ غير متوقع. أعد المحاولة.'],
])('%s', (_label, error, title, body) => {
  render(<WriteErrorBox error={error} />);
  const [first, ...rest] = [...screen.getByRole('alert').querySelectorAll('p')].map((p) => p.textContent);
  expect(first).toBe(title);
  expect(rest.join('')).toBe(body);
});

it('shows nothing for no error or an abort', () => {
  const { container } = render(
    <>
      <WriteErrorBox error={null} />
      <WriteErrorBox error={new DOMException('gone', 'AbortError')} />
    </>,
  );
  expect(container.innerHTML).toBe('');
});

it('a create that times out with 504 after sending its id speaks of the same identifier and offers the retry', async () => {
  stubFetch(() => json(504, {}, { 'x-request-id': '9f8e7d6c5b4a' }));
  const error = await apiSend('POST', '/v1/companies/c/invoices', { id: 'a-1' }).catch((e: unknown) => e);
  const retry = vi.fn();
  render(<WriteErrorBox error={error} onRetry={retry} />);
  expect(text()).toContain('الطلب يحمل المعرّف نفسه');
  expect(text()).toContain('رمز الدعم: 9f8e7d6c');
  fireEvent.click(screen.getByRole('button', { name: 'أعد المحاولة' }));
  expect(retry).toHaveBeenCalledTimes(1);
});

it('the reload button reloads the page', () => {
  const reload = vi.fn();
  render(<WriteErrorBox error={new ApiError({ status: 409, code: 'discount_reload' })} onReload={reload} />);
  fireEvent.click(screen.getByRole('button', { name: 'تحديث الصفحة' }));
  expect(reload).toHaveBeenCalledTimes(1);
});

it('a form may name its own title for the plain case', () => {
  render(<WriteErrorBox error={new ApiError({ status: 409 })} title="تعذّر ترحيل القيد" />);
  expect(screen.getByText('تعذّر ترحيل القيد')).toBeTruthy();
});
