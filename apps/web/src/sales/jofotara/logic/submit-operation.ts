// The submit operation shared by issuing and resending a document: one
// submission at a time (a second call while one runs returns at once, sending
// nothing), the request id kept only across transient failures, and the
// retry fields after an unknown outcome.
import { isRecord } from '@/lib/money';
import { receivedProblem, type ReceivedProblem } from './submission-problem';
import { requestIdAfter, requestIdToSend, retryReasonText } from './request-id';

export type SubmitKind = 'issue' | 'resend';

export interface SubmitRequest {
  kind: SubmitKind;
  /** A retry after an unknown outcome: a new request id, with the reason. */
  retryReason?: string;
}

export type SubmitResult =
  | { status: 'done'; answer: unknown; replayed: boolean }
  | { status: 'failed'; error: unknown; problem: ReceivedProblem | null }
  | { status: 'skipped' };

export interface SubmitDeps {
  send: (path: string, body: Record<string, unknown>) => Promise<unknown>;
  makeId: () => string;
  now: () => number;
}

export const SUBMIT_PATHS: Record<SubmitKind, (id: string) => string> = {
  issue: (id) => `invoices/${encodeURIComponent(id)}/issue`,
  resend: (id) => `invoices/${encodeURIComponent(id)}/jofotara/resend`,
};

export class SubmitOperation {
  private held: string | null = null;
  private running = false;

  constructor(private readonly deps: SubmitDeps) {}

  get busy(): boolean {
    return this.running;
  }

  /** The request id held for the next send (after a transient failure), or null. */
  get heldRequestId(): string | null {
    return this.held;
  }

  async run(documentId: string, request: SubmitRequest): Promise<SubmitResult> {
    if (this.running) return { status: 'skipped' };
    this.running = true;
    const retry = request.retryReason !== undefined;
    const sent = requestIdToSend(this.held, retry, this.deps.makeId);
    const body: Record<string, unknown> = { request_id: sent };
    if (retry) {
      body.retry_unknown = true;
      body.retry_reason = retryReasonText(request.retryReason ?? '');
    }
    try {
      const answer = await this.deps.send(SUBMIT_PATHS[request.kind](documentId), body);
      this.held = requestIdAfter(sent, { ok: true });
      return { status: 'done', answer, replayed: isRecord(answer) && answer.replayed === true };
    } catch (error) {
      this.held = requestIdAfter(sent, { ok: false, error });
      return { status: 'failed', error, problem: receivedProblem(error, this.deps.now()) };
    } finally {
      this.running = false;
    }
  }
}
