// Quote states: the chips, the expiry chip and the steps strip.
import type { Tone } from '@/core/kit/tone';
import { daysBetween } from '@/lib/dates';
import { textOf } from '@/lib/read';
import * as S from '../strings';

export const QUOTE_STATUSES = ['draft', 'sent', 'accepted', 'rejected', 'expired', 'converted'] as const;
export type QuoteStatus = (typeof QUOTE_STATUSES)[number];
export const QUOTE_TABS = ['all', 'draft', 'sent', 'accepted', 'expired', 'converted'] as const;
export type QuoteTab = (typeof QUOTE_TABS)[number];

export function quoteStatusOf(value: unknown): QuoteStatus {
  return (QUOTE_STATUSES as readonly unknown[]).includes(value) ? (value as QuoteStatus) : 'draft';
}

const TONE: Record<QuoteStatus, Tone> = {
  draft: 'neutral',
  sent: 'brand',
  accepted: 'success',
  rejected: 'danger',
  expired: 'warning',
  converted: 'success',
};

export function quoteChip(status: QuoteStatus): { text: string; tone: Tone } {
  return { text: S.STATUS_CHIP[status], tone: TONE[status] };
}

/** Draft, sent and accepted quotes with an expiry date: past, today, or 1 to 5 days ahead. */
export function quoteExpiryChip(status: QuoteStatus, expiryDate: string | null, today: string): { text: string; tone: Tone } | null {
  if (status !== 'draft' && status !== 'sent' && status !== 'accepted') return null;
  const days = daysBetween(today, expiryDate);
  if (days === null) return null;
  if (days < 0) return { text: S.EXPIRED_CHIP, tone: 'danger' };
  if (days === 0) return { text: S.EXPIRES_TODAY, tone: 'warning' };
  if (days <= 5) return { text: S.expiresIn(days), tone: 'warning' };
  return null;
}

/** The step reached on مسودة → مُرسل للعميل → قبله العميل → فاتورة; expired counts as sent. */
export function quoteStep(status: QuoteStatus): number {
  switch (status) {
    case 'draft':
      return 0;
    case 'sent':
    case 'expired':
    case 'rejected':
      return 1;
    case 'accepted':
      return 2;
    case 'converted':
      return 3;
  }
}

export const quoteEditable = (status: QuoteStatus): boolean => status !== 'converted';

export function quoteRef(record: { quote_reference?: unknown; quote_number?: unknown; status?: unknown }): string {
  const ref = textOf(record.quote_reference);
  if (ref) return ref;
  const n = textOf(record.quote_number);
  return n ? `#${n}` : S.REF_DRAFT;
}
