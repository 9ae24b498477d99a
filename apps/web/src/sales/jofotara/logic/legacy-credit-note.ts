// The credit note for an invoice outside this system (an old system or a
// cashier receipt): its checks, in the form's order, and its body.
import { round3 } from '@/lib/money';
import type { PickerParty } from '@/lib/pickers';
import * as S from '../strings';

export const LEGACY_RATES = [0, 1, 4, 5, 8, 10, 16] as const;
export const NO_POST_REASON_MIN = 5;

export interface LegacyLine {
  key: string;
  description: string;
  quantity: number | '';
  price: number | '';
  rate: number;
}

export interface LegacyForm {
  kind: 'invoice' | 'pos';
  originalRef: string;
  originalUuid: string;
  originalTotal: number | '';
  date: string;
  refMode: 'auto' | 'manual';
  manualRef: string;
  customerMode: 'picked' | 'free';
  customer: PickerParty | null;
  customerName: string;
  customerTax: string;
  lines: LegacyLine[];
  noPost: boolean;
  noPostReason: string;
}

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

export function validOriginalUuid(value: string): boolean {
  const v = value.trim();
  return UUID.test(v) && !/^[0-]+$/.test(v);
}

/** A line that is sent: a description, a positive quantity and a price. */
export function sentLine(line: LegacyLine): boolean {
  return line.description.trim() !== '' && typeof line.quantity === 'number' && line.quantity > 0 && typeof line.price === 'number';
}

/** A line's total including tax. */
export function legacyLineTotal(line: LegacyLine): number {
  const q = typeof line.quantity === 'number' ? line.quantity : 0;
  const p = typeof line.price === 'number' ? line.price : 0;
  return round3(q * p * (1 + line.rate / 100));
}

export function legacyTotal(lines: readonly LegacyLine[]): number {
  return round3(lines.filter(sentLine).reduce((a, l) => a + legacyLineTotal(l), 0));
}

/** Field texts: the original reference with a space in it, a UUID not in the expected form. */
export function legacyFieldErrors(form: LegacyForm): { ref?: string; uuid?: string } {
  const out: { ref?: string; uuid?: string } = {};
  const ref = form.originalRef.trim();
  if (ref !== '' && /\s/.test(ref)) out.ref = S.ORIGINAL_REF_HINT;
  if (form.originalUuid.trim() !== '' && !validOriginalUuid(form.originalUuid)) out.uuid = S.ORIGINAL_UUID_HINT;
  return out;
}

/** The items still missing, in the order "أكمل: " lists them. */
export function legacyMissing(form: LegacyForm): string[] {
  const out: string[] = [];
  if (form.originalRef.trim() === '') out.push(S.MISSING.ref);
  if (form.originalUuid.trim() === '') out.push(S.MISSING.uuid);
  if (form.refMode === 'manual' && form.manualRef.trim() === '') out.push(S.MISSING.number);
  const hasCustomer = form.customerMode === 'picked' ? form.customer !== null : form.customerName.trim() !== '';
  if (!hasCustomer) out.push(S.MISSING.customer);
  if (!form.lines.some(sentLine)) out.push(S.MISSING.line);
  if (form.noPost && Array.from(form.noPostReason.trim()).length < NO_POST_REASON_MIN) out.push(S.MISSING.reason);
  return out;
}

/** The first thing that stops the send, or null. */
export function legacyProblem(form: LegacyForm): string | null {
  const fields = legacyFieldErrors(form);
  if (fields.ref) return fields.ref;
  if (fields.uuid) return fields.uuid;
  const missing = legacyMissing(form);
  return missing.length > 0 ? S.COMPLETE_PREFIX + missing.join('، ') : null;
}

/** `POST credit-notes/jofotara`. */
export function legacyBody(form: LegacyForm, clientRequestId: string): Record<string, unknown> {
  const ref = form.originalRef.trim();
  const body: Record<string, unknown> = {
    client_request_id: clientRequestId,
    original_invoice_reference: ref,
    original_invoice_uuid: form.originalUuid.trim().toLowerCase(),
    credit_note_reference: form.refMode === 'auto' ? `CN-${ref}` : form.manualRef.trim(),
    credit_note_type: form.kind,
    ref_mode: form.refMode,
    issue_date: form.date,
    items: form.lines.filter(sentLine).map((l) => ({
      description: l.description.trim(),
      quantity: l.quantity,
      unit_price: l.price,
      tax_rate: l.rate,
    })),
  };
  if (typeof form.originalTotal === 'number') body.original_invoice_total = form.originalTotal;
  if (form.noPost) {
    body.post_to_books = false;
    body.no_post_reason = form.noPostReason.trim();
  }
  if (form.customerMode === 'picked' && form.customer) body.customer_id = form.customer.id;
  else {
    body.customer_name = form.customerName.trim();
    if (form.customerTax.trim() !== '') body.customer_tax_number = form.customerTax.trim();
  }
  return body;
}
