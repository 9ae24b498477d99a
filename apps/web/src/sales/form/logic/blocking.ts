// The problems that stop a document from being sent, in the order they are
// checked; the form shows the first after the first save attempt.
import { lineCounts, moneyCapProblem, round3, validateDiscounts, validateLine, formatMoney, type EditableLine } from '@/lib/money';
import { isIsoDate } from '@/core/period-lock/period-lock';
import type { LineProduct } from '@/lib/pickers';
import { productDisplayName } from '@/lib/pickers';
import * as S from '../strings';
import type { DocFormState } from './form-state';
import { repeatsServicePeriod } from './service-lines';

export interface BlockingInput {
  kind: 'invoice' | 'quote' | 'credit_note';
  form: DocFormState;
  /** The document total as the form computes it. */
  total: number;
  /** By row key: a product the free-text row's description names (the fresh check before saving). */
  unlinkedMatches?: Readonly<Record<string, LineProduct>>;
  /** Credit notes: what may still be credited. */
  creditRoom?: number | null;
  /** Credit notes: the first quantity problem, already worded. */
  creditQuantityProblem?: string | null;
  /** Editing an issued invoice: what was received on it. */
  paidOnEdit?: number | null;
  periodLocked: boolean;
}

/** Every blocking problem in order. */
export function blockingProblems(input: BlockingInput): string[] {
  const { kind, form } = input;
  const out: string[] = [];
  const counting = form.lines.filter(lineCounts);
  if (counting.length === 0) out.push(S.NEED_A_LINE);
  if (counting.some((l) => validateLine(l) !== null)) out.push(S.FIX_MARKED_LINES);
  const discount = validateDiscounts(form.lines, kind === 'credit_note' ? null : form.docDisc);
  if (discount) out.push(discount);
  const cap = moneyCapProblem(form.lines, kind === 'credit_note' ? null : form.docDisc);
  if (cap) out.push(cap);
  if (repeatsServicePeriod(form.lines)) out.push(S.SAME_SERVICE_TWICE);
  if (kind === 'credit_note' && input.creditRoom != null && round3(input.total) > round3(input.creditRoom) + 0.0005) {
    out.push(S.creditAboveRoom(formatMoney(input.creditRoom)));
  }
  const matches = input.unlinkedMatches ?? {};
  form.lines.forEach((line: EditableLine, i) => {
    const product = matches[line.key];
    if (product && !line.product_id && line.manual !== true) out.push(S.unlinkedLine(i + 1, productDisplayName(product)));
  });
  if (kind === 'credit_note' && input.creditQuantityProblem) out.push(input.creditQuantityProblem);
  if (kind === 'invoice' && form.paymentType !== 'credit' && !form.cashAccount) out.push(S.PICK_ACCOUNT);
  if (kind === 'invoice' && form.paymentType === 'credit' && !form.customer) out.push(S.CREDIT_NEEDS_CUSTOMER);
  if (kind === 'quote' && !form.customer) out.push(S.QUOTE_NEEDS_CUSTOMER);
  if (!isIsoDate(form.issueDate)) out.push(S.NEED_ISSUE_DATE);
  if (input.periodLocked) out.push(S.DATE_LOCKED);
  if (input.paidOnEdit != null && input.paidOnEdit > 0 && round3(input.total) + 0.0005 < round3(input.paidOnEdit)) {
    out.push(S.belowPaid(formatMoney(input.paidOnEdit)));
  }
  return out;
}

export function firstBlockingProblem(input: BlockingInput): string | null {
  return blockingProblems(input)[0] ?? null;
}
