// Saving an invoice, in order: a new credit invoice is created as a draft and
// then issued; a new cash or bank invoice is issued on creation; an existing
// one is patched, then issued when issuing. A create that may have happened
// (no answer) is sent again with the same id; when the server says the id is
// taken by other content, the stored invoice is read and the form goes on
// with PATCH (and issue) on that id. A second invoice is never created.
// An issue without an answer may have happened: the next save first reads the
// invoice, and unless it is still an unnumbered draft sends the same issue
// again (same request id) and follows its answer, never a PATCH.
import { ApiError } from '@/lib/api/api-error';
import { isTransient } from '@/lib/api/error-rules';
import { idOf, rec, textOf } from '@/lib/read';
import { isUnnumberedDraft } from '@/sales/invoices/logic/invoice-display';
import { answerReference } from '@/sales/invoices/api/invoice-record';
import type { ReceivedProblem } from '@/sales/jofotara/logic/submission-problem';
import { receivedProblem } from '@/sales/jofotara/logic/submission-problem';
import type { SubmitResult } from '@/sales/jofotara/logic/submit-operation';
import type { InvoiceBody, InvoiceCreateBody } from './payload';

export interface SaveApi {
  create(body: InvoiceCreateBody): Promise<unknown>;
  update(id: string, body: InvoiceBody): Promise<unknown>;
  read(id: string): Promise<unknown>;
  issue(id: string): Promise<SubmitResult>;
}

/** What the form knows of its record on the server across save attempts. */
export interface SaveMemo {
  /** `issue_unsure`: created, and an issue of it got no answer. */
  state: 'new' | 'maybe_created' | 'created' | 'issue_unsure';
  /** A create succeeded in an attempt that ended without an outcome; the next outcome reports it. */
  createdUnreported?: boolean;
}

export interface SaveInput {
  intent: 'draft' | 'issue';
  /** The record id (the form's client id for a new invoice). */
  id: string;
  /** An invoice that existed when the form opened. */
  existing: boolean;
  /** Editing an issued invoice: a patch only, never an issue. */
  editIssued: boolean;
  credit: boolean;
  createBody: (isDraft: boolean) => InvoiceCreateBody;
  patchBody: () => InvoiceBody;
  now: () => number;
}

export interface SaveOutcome {
  id: string;
  reference: string | null;
  /** The document was issued by this save. */
  issued: boolean;
  /** The e-invoicing outcome when issuing ended with a submission problem; the document exists. */
  problem: ReceivedProblem | null;
  /** A new invoice came into being with this save. */
  created: boolean;
}

export const isIdempotencyConflict = (e: unknown): boolean =>
  e instanceof ApiError && e.status === 409 && e.code === 'idempotency_conflict';

async function issueStep(api: SaveApi, memo: SaveMemo, id: string, reference: string | null, created: boolean): Promise<SaveOutcome> {
  const result = await api.issue(id);
  if (result.status === 'done') return { id, reference: answerReference(result.answer) ?? reference, issued: true, problem: null, created };
  if (result.status === 'skipped') return { id, reference, issued: false, problem: null, created };
  if (result.problem) return { id, reference, issued: false, problem: result.problem, created };
  if (isTransient(result.error)) {
    memo.state = 'issue_unsure';
    memo.createdUnreported = created;
  }
  throw result.error;
}

async function patchThenIssue(api: SaveApi, memo: SaveMemo, input: SaveInput, created: boolean): Promise<SaveOutcome> {
  const answer = await api.update(input.id, input.patchBody());
  const reference = answerReference(answer);
  if (input.intent === 'issue' && !input.editIssued) return issueStep(api, memo, input.id, reference, created);
  return { id: input.id, reference, issued: false, problem: null, created };
}

// After an issue without an answer: what the server holds decides before anything is sent.
async function afterUnsureIssue(input: SaveInput, api: SaveApi, memo: SaveMemo): Promise<SaveOutcome> {
  const stored = rec(await api.read(input.id));
  const created = memo.createdUnreported === true;
  memo.createdUnreported = false;
  memo.state = 'created';
  if (isUnnumberedDraft(stored)) return patchThenIssue(api, memo, input, created);
  // Numbered or issued: the same issue again is answered from what happened.
  return issueStep(api, memo, input.id, textOf(stored.invoice_reference), created);
}

export async function saveInvoice(input: SaveInput, api: SaveApi, memo: SaveMemo): Promise<SaveOutcome> {
  if (memo.state === 'issue_unsure') return afterUnsureIssue(input, api, memo);
  if (input.existing || memo.state === 'created') return patchThenIssue(api, memo, input, false);

  // Cash and bank sales are issued by the create itself; credit sales are created as drafts first.
  const oneCall = !input.credit;
  const isDraft = oneCall ? input.intent !== 'issue' : true;
  let answer: unknown;
  try {
    answer = await api.create(input.createBody(isDraft));
  } catch (e) {
    if (isIdempotencyConflict(e)) {
      const stored = rec(await api.read(input.id));
      memo.state = 'created';
      const storedIssued = stored.status !== undefined && stored.status !== 'draft';
      // Issued by the first create and closed to edits (accepted by JoFotara): nothing to patch.
      if (storedIssued && stored.can_edit === false) {
        return { id: input.id, reference: textOf(stored.invoice_reference), issued: true, problem: null, created: true };
      }
      const outcome = await patchThenIssue(api, memo, { ...input, editIssued: input.editIssued || storedIssued }, true);
      return { ...outcome, reference: outcome.reference ?? textOf(stored.invoice_reference) };
    }
    if (isTransient(e)) {
      memo.state = 'maybe_created';
      throw e;
    }
    const problem = receivedProblem(e, input.now());
    // An issue on creation that JoFotara turned down still leaves the numbered draft behind.
    if (problem && oneCall && !isDraft) {
      memo.state = 'created';
      return { id: input.id, reference: null, issued: false, problem, created: true };
    }
    throw e;
  }
  memo.state = 'created';
  const id = idOf(rec(answer).id) ?? input.id;
  const reference = answerReference(answer);
  if (input.intent === 'issue' && !oneCall) return issueStep(api, memo, id, reference, true);
  return { id, reference, issued: input.intent === 'issue', problem: null, created: true };
}
