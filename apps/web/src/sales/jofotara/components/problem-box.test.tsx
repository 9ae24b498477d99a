import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import { receivedProblem } from '../logic/submission-problem';
import { ProblemBox } from './problem-box';

const TEN = Date.parse('2026-03-10T07:00:00Z'); // 10:00:00 in Amman

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(TEN);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const mount = (error: ApiError, more: Partial<Parameters<typeof ProblemBox>[0]> = {}) => {
  const problem = receivedProblem(error, Date.now())!;
  return render(
    <MemoryRouter>
      <ProblemBox problem={problem} canOpenSettings {...more} />
    </MemoryRouter>,
  );
};

const retryButton = () => screen.getByRole('button', { name: 'إعادة الإرسال بعد التأكد من البوابة' }) as HTMLButtonElement;

describe('the unknown-outcome gate', () => {
  it('stays disabled until 10:05:00 even when ticked and a reason is typed', async () => {
    const onRetry = vi.fn(async () => undefined);
    mount(new ApiError({ status: 502, code: 'jofotara_unknown', detailAr: 'لا رد' }), { onRetryUnknown: onRetry });
    fireEvent.click(screen.getByRole('checkbox', { name: 'تأكدت من البوابة أن المستند لم يصلها' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'سبب إعادة الإرسال' }), {
      target: { value: 'بحثت في البوابة برقم المستند فلم أجده' },
    });
    expect(retryButton().disabled).toBe(true);
    expect(screen.getByText(/يمكنك إعادة الإرسال بعد 5:00/)).toBeTruthy();

    await act(async () => {
      await vi.advanceTimersByTimeAsync(299_000);
    });
    expect(retryButton().disabled).toBe(true);
    expect(screen.getByText(/يمكنك إعادة الإرسال بعد 0:01/)).toBeTruthy();

    await act(async () => {
      await vi.advanceTimersByTimeAsync(1_000);
    });
    expect(retryButton().disabled).toBe(false);
    fireEvent.click(retryButton());
    expect(onRetry).toHaveBeenCalledWith('بحثت في البوابة برقم المستند فلم أجده');
  });

  it('needs the tick and a reason of three characters once the wait is over', async () => {
    mount(new ApiError({ status: 502, code: 'jofotara_unknown' }), { unknownAt: TEN - 400_000 });
    expect(retryButton().disabled).toBe(true);
    fireEvent.change(screen.getByRole('textbox', { name: 'سبب إعادة الإرسال' }), { target: { value: 'لا' } });
    expect(screen.getByText('اكتب السبب (3 أحرف على الأقل)')).toBeTruthy();
    fireEvent.click(screen.getByRole('checkbox'));
    expect(retryButton().disabled).toBe(true);
    fireEvent.change(screen.getByRole('textbox', { name: 'سبب إعادة الإرسال' }), { target: { value: 'لم أجده' } });
    expect(retryButton().disabled).toBe(false);
  });

  it('a too-soon refusal waits for the server time when it ends later', async () => {
    const tooSoon = new ApiError({ status: 409, reason: 'retry_too_soon', detailAr: 'انتظر قليلاً' });
    Object.assign(tooSoon, { retryAfterSeconds: 420 });
    mount(tooSoon, { unknownAt: TEN - 100_000 });
    expect(screen.getByText('انتظر قليلاً')).toBeTruthy();
    expect(screen.getByText(/يمكنك إعادة الإرسال بعد 7:00/)).toBeTruthy();
  });
});

describe('other problem boxes', () => {
  it('a rejection lists its reasons, its warning and always the support code', () => {
    mount(
      new ApiError({
        status: 422,
        code: 'jofotara_rejected',
        requestId: 'req-12345678-abcd',
        detailAr: 'الرقم الضريبي للمشتري غير صحيح | التاريخ مستقبلي\nراجع بيانات العميل',
      }),
    );
    const box = screen.getByRole('alert');
    expect(Array.from(box.querySelectorAll('li')).map((li) => li.textContent)).toEqual([
      'الرقم الضريبي للمشتري غير صحيح',
      'التاريخ مستقبلي',
    ]);
    expect(box.textContent).toContain('راجع بيانات العميل');
    expect(box.textContent).toContain('بقي المستند بالرقم نفسه مسودةً — صحّح الأخطاء ثم أعد الإرسال.');
    expect(box.textContent).toContain('رمز الدعم: req-1234');
  });

  it('a rate limit counts down from when the error came, then says try now', async () => {
    const limited = new ApiError({ status: 429, reason: 'backoff', detailAr: 'تمهّل' });
    Object.assign(limited, { retryAfterSeconds: 61 });
    const view = mount(limited);
    expect(screen.getByText('يمكنك المحاولة بعد 1:01')).toBeTruthy();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(30_000);
    });
    view.rerender(
      <MemoryRouter>
        <ProblemBox problem={receivedProblem(limited, TEN)!} canOpenSettings />
      </MemoryRouter>,
    );
    expect(screen.getByText('يمكنك المحاولة بعد 0:31')).toBeTruthy();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(31_000);
    });
    expect(screen.getByText('يمكنك المحاولة من جديد الآن.')).toBeTruthy();
  });

  it('rejected credentials lead to the settings, or to the owner', () => {
    const error = new ApiError({ status: 422, reason: 'credentials_rejected', detailAr: 'بيانات الربط خاطئة' });
    mount(error);
    expect(screen.getByRole('link', { name: 'افتح إعدادات JoFotara' }).getAttribute('href')).toBe('/settings/jofotara');
    cleanup();
    mount(error, { canOpenSettings: false });
    expect(screen.getByText('اطلب من المالك أو المدير إعادة إدخال بيانات الربط في إعدادات JoFotara.')).toBeTruthy();
  });
});
