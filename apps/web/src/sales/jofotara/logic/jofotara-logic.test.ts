import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import { deferred } from '@/lib/api/testing/fetch-stub';
import { keepsRequestId, retryReasonText } from './request-id';
import { clockText, retryGate } from './retry-gate';
import { SubmitOperation } from './submit-operation';
import { submissionProblem } from './submission-problem';

const err = (init: Partial<ConstructorParameters<typeof ApiError>[0]> & { retryAfterSeconds?: number }) => {
  const { retryAfterSeconds, ...rest } = init;
  const e = new ApiError({ status: 422, ...rest });
  if (retryAfterSeconds !== undefined) Object.assign(e, { retryAfterSeconds });
  return e;
};

describe('submissionProblem', () => {
  it.each([
    // the reason wins over the code: checked in the table's order
    [
      err({ reason: 'credentials_rejected', code: 'jofotara_rejected', detailAr: 'بيانات خاطئة' }),
      { kind: 'credentials', text: 'بيانات خاطئة' },
    ],
    [
      err({ status: 429, reason: 'backoff', retryAfterSeconds: 12.2, detailAr: 'انتظر' }),
      { kind: 'rate_limited', text: 'انتظر', seconds: 13 },
    ],
    [err({ status: 429, reason: 'backoff', detailAr: 'انتظر' }), { kind: 'rate_limited', text: 'انتظر', seconds: 60 }],
    [
      err({ status: 429, reason: 'backoff', retryAfterSeconds: 0, detailAr: 'انتظر' }),
      { kind: 'rate_limited', text: 'انتظر', seconds: 60 },
    ],
    [err({ status: 409, reason: 'retry_too_soon', detailAr: 'مبكر' }), { kind: 'too_soon', text: 'مبكر', seconds: 300 }],
    [
      err({ status: 409, reason: 'retry_too_soon', retryAfterSeconds: 42, detailAr: 'مبكر' }),
      { kind: 'too_soon', text: 'مبكر', seconds: 42 },
    ],
    [err({ reason: 'retry_reason_required', detailAr: 'السبب' }), { kind: 'reason_required', text: 'السبب' }],
    [err({ status: 403, reason: 'retry_forbidden', detailAr: 'ممنوع' }), { kind: 'forbidden', text: 'ممنوع' }],
    [
      err({ code: 'jofotara_rejected', detailAr: 'الرقم الضريبي غير صحيح |  التاريخ مستقبلي | \nتنبيه: راجع\n البيانات ' }),
      { kind: 'rejected', reasons: ['الرقم الضريبي غير صحيح', 'التاريخ مستقبلي'], warning: 'تنبيه: راجع البيانات' },
    ],
    [err({ code: 'jofotara_rejected', detailAr: '' }), { kind: 'rejected', reasons: [], warning: null }],
    [err({ status: 502, code: 'jofotara_unknown', detailAr: 'لا رد' }), { kind: 'unknown', text: 'لا رد' }],
    [err({ status: 409, code: 'jofotara_busy', detailAr: 'قيد' }), { kind: 'busy', text: 'قيد' }],
    [err({ status: 503, code: 'jofotara_disabled', detailAr: 'متوقف' }), { kind: 'disabled', text: 'متوقف' }],
    [err({ status: 422, code: 'validation', detailAr: 'خطأ' }), null],
    [new Error('x'), null],
  ])('%#', (error, want) => {
    expect(submissionProblem(error)).toEqual(want);
  });
});

describe('the request id', () => {
  it.each([
    [new ApiError({ status: 0 }), true],
    [new ApiError({ status: 502 }), true],
    [new ApiError({ status: 503 }), true],
    [new ApiError({ status: 504 }), true],
    [new ApiError({ status: 500, code: 'upstream_unavailable' }), true],
    [new ApiError({ status: 500, code: 'timeout' }), true],
    [new ApiError({ status: 504, code: 'jofotara_unknown' }), false],
    [new ApiError({ status: 422, code: 'jofotara_rejected' }), false],
    [new ApiError({ status: 500 }), false],
    [new ApiError({ status: 409, code: 'business_rule' }), false],
  ])('%o keeps the id: %s', (error, want) => {
    expect(keepsRequestId(error)).toBe(want);
  });

  it('trims the retry reason and cuts it to 300 characters', () => {
    expect(retryReasonText('  بحثت فلم أجده  ')).toBe('بحثت فلم أجده');
    expect(retryReasonText('أ'.repeat(310))).toHaveLength(300);
  });

  it('resends the same id after a timeout, a new one after anything else, and after an unknown outcome', async () => {
    const answers: (() => unknown)[] = [
      () => {
        throw new ApiError({ status: 504 });
      },
      () => {
        throw new ApiError({ status: 503 });
      },
      () => {
        throw new ApiError({ status: 422, code: 'jofotara_rejected', detailAr: 'x' });
      },
      () => ({ invoice_reference: 'INV-1' }),
      () => {
        throw new ApiError({ status: 502, code: 'jofotara_unknown' });
      },
      () => ({ replayed: true }),
    ];
    const bodies: Record<string, unknown>[] = [];
    let n = 0;
    const op = new SubmitOperation({
      send: async (_path, body) => {
        bodies.push(body);
        return answers[bodies.length - 1]!();
      },
      makeId: () => `id-${++n}`,
      now: () => 0,
    });
    expect((await op.run('inv', { kind: 'resend' })).status).toBe('failed');
    await op.run('inv', { kind: 'resend' });
    await op.run('inv', { kind: 'resend' });
    expect((await op.run('inv', { kind: 'issue' })).status).toBe('done');
    const unknown = await op.run('inv', { kind: 'issue' });
    expect(unknown.status === 'failed' && unknown.problem?.kind).toBe('unknown');
    const replay = await op.run('inv', { kind: 'issue', retryReason: '  بحثت في البوابة  ' });
    expect(replay).toEqual({ status: 'done', answer: { replayed: true }, replayed: true });
    expect(bodies.map((b) => b.request_id)).toEqual(['id-1', 'id-1', 'id-1', 'id-2', 'id-3', 'id-4']);
    expect(bodies[5]).toEqual({ request_id: 'id-4', retry_unknown: true, retry_reason: 'بحثت في البوابة' });
  });

  it('sends nothing for a second call while one runs', async () => {
    const gate = deferred<unknown>();
    const send = vi.fn(() => gate.promise);
    const op = new SubmitOperation({ send, makeId: () => 'one', now: () => 0 });
    const first = op.run('inv', { kind: 'issue' });
    expect(op.busy).toBe(true);
    expect(await op.run('inv', { kind: 'issue' })).toEqual({ status: 'skipped' });
    gate.resolve({});
    await first;
    expect(send).toHaveBeenCalledTimes(1);
    expect(send.mock.calls[0]).toEqual(['invoices/inv/issue', { request_id: 'one' }]);
  });
});

describe('retryGate', () => {
  const at = Date.parse('2026-03-10T10:00:00Z');
  it.each([
    [at + 299_000, true, 'تأكدت', 1, false],
    [at + 300_000, true, 'تأكدت', 0, true],
    [at + 300_000, false, 'تأكدت', 0, false],
    [at + 300_000, true, ' ab ', 0, false],
  ])('at %i, ticked %s, reason %j: %i s left, ready %s', (now, confirmed, reason, wait, ready) => {
    const gate = retryGate({ unknownAt: at, serverUntil: null, now, confirmed, reason });
    expect(gate.waitSeconds).toBe(wait);
    expect(gate.ready).toBe(ready);
  });

  it('waits for the later of five minutes and the server time', () => {
    const gate = retryGate({ unknownAt: at, serverUntil: at + 420_000, now: at + 300_000, confirmed: true, reason: 'تأكدت' });
    expect(gate.waitSeconds).toBe(120);
    expect(clockText(gate.waitSeconds)).toBe('2:00');
    expect(clockText(65)).toBe('1:05');
  });
});
