import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { retryAfterSeconds } from './api/public-document';
import { PublicDocumentView } from './public-document-view';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

function mount(kind: 'invoice' | 'quote' = 'invoice') {
  const client = new QueryClient();
  render(
    <QueryClientProvider client={client}>
      <PublicDocumentView kind={kind} token="tok-1" />
    </QueryClientProvider>,
  );
}

describe('public documents', () => {
  it.each([
    ['12', {}, 12],
    [null, { retry_after_seconds: 7.2 }, 8],
    ['99999', {}, 3600],
    ['soon', {}, 60],
  ])('Retry-After %j with body %j waits %i s', (header, body, want) => {
    expect(retryAfterSeconds(header, body)).toBe(want);
  });

  it('asks without credentials, and says so when the link is unknown', async () => {
    const fetchSpy = stubFetch(() => json(404, { detail_ar: 'x' }));
    mount();
    expect(await screen.findByText('غير موجود')).toBeTruthy();
    expect(screen.getByText('الرابط غير صحيح أو لم يعد متاحاً. تواصل مع الجهة التي أرسلته لك.')).toBeTruthy();
    expect(fetchSpy[0]!.path).toBe('/v1/public/invoices/tok-1');
    expect(fetchSpy[0]!.headers.get('authorization')).toBeNull();
    const init = (fetch as unknown as { mock: { calls: [string, RequestInit][] } }).mock.calls[0]![1];
    expect([init.credentials, init.cache, init.referrerPolicy]).toEqual(['omit', 'no-store', 'no-referrer']);
  });

  it('counts down a rate limit from Retry-After before offering a retry', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    stubFetch(() => json(429, { detail_ar: 'x' }, { 'Retry-After': '3' }));
    mount('quote');
    expect(await screen.findByText('طلبات كثيرة خلال وقت قصير')).toBeTruthy();
    expect(screen.getByText('أعد المحاولة بعد 3 ثانية')).toBeTruthy();
    expect((screen.getByRole('button', { name: 'أعد المحاولة' }) as HTMLButtonElement).disabled).toBe(true);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(3_000);
    });
    expect((screen.getByRole('button', { name: 'أعد المحاولة' }) as HTMLButtonElement).disabled).toBe(false);
  });

  it('draws an accepted Jordanian invoice with the JoFotara statement', async () => {
    stubFetch(() =>
      json(200, {
        document: {
          type: 'standard',
          invoice_reference: 'INV-2026-0042',
          issue_date: '2026-03-01',
          subtotal: 100,
          tax_amount: 16,
          total: 116,
          qr_code_url: 'https://portal.jofotara.example/qr/abc',
        },
        company: { name: 'Alnoor', name_ar: 'شركة النور', phone: '+962 79 000 0000', country: 'JO' },
        customer: { name: 'مؤسسة الأمل' },
        items: [{ description: 'خدمة تركيب', quantity: 2, unit_price: 50, tax_rate: 16 }],
      }),
    );
    mount();
    // The renderer loads on demand: under load that takes a while, so the waits are generous.
    expect(await screen.findByRole('heading', { name: /فاتورة ضريبية/ }, { timeout: 10_000 })).toBeTruthy();
    expect(screen.getByText('هذه الفاتورة مصدرة ومتوافقة مع نظام الفوترة الوطني الأردني وموثّقة ضريبياً.')).toBeTruthy();
    expect(screen.getByRole('link', { name: 'واتساب' }).getAttribute('href')).toBe('https://wa.me/962790000000');
    // The document itself, drawn by the renderer in the company's layout.
    await waitFor(() => expect(document.querySelector('iframe')?.getAttribute('srcdoc') ?? '').toContain('INV-2026-0042'), {
      timeout: 10_000,
    });
    expect(document.querySelector('iframe')!.getAttribute('srcdoc')).toContain('خدمة تركيب');
  });
});
