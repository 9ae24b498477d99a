// When a resend after an unknown outcome may go: the box is ticked, a reason
// of 3 to 300 characters is typed, and 300 s have passed since the unknown
// outcome (or the server's own waiting time ended, whichever is later).
import { RETRY_REASON_MAX, RETRY_REASON_MIN } from './request-id';
import { RETRY_REASON_SHORT } from '../strings';

export const UNKNOWN_WAIT_MS = 300_000;

export interface GateInput {
  /** When the unknown outcome happened (ms), if known. */
  unknownAt: number | null;
  /** When the server's waiting time ends (ms), if it gave one. */
  serverUntil: number | null;
  now: number;
  confirmed: boolean;
  reason: string;
}

export interface GateState {
  /** Whole seconds left to wait; 0 when the wait is over. */
  waitSeconds: number;
  /** When the wait ends (ms). */
  until: number;
  reasonError: string | null;
  ready: boolean;
}

export function gateUntil(unknownAt: number | null, serverUntil: number | null): number {
  return Math.max(unknownAt !== null ? unknownAt + UNKNOWN_WAIT_MS : 0, serverUntil ?? 0);
}

export function retryGate(input: GateInput): GateState {
  const until = gateUntil(input.unknownAt, input.serverUntil);
  const waitSeconds = Math.max(0, Math.ceil((until - input.now) / 1000));
  const length = Array.from(input.reason.trim()).length;
  const reasonError = length < RETRY_REASON_MIN ? RETRY_REASON_SHORT : null;
  return {
    waitSeconds,
    until,
    reasonError,
    ready: input.confirmed && reasonError === null && length <= RETRY_REASON_MAX && waitSeconds === 0,
  };
}

/** Seconds as "m:ss". */
export function clockText(seconds: number): string {
  const s = Math.max(0, Math.ceil(seconds));
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}

/** An ISO instant as ms, or null. */
export function instantOf(value: string | null | undefined): number | null {
  if (!value) return null;
  const t = Date.parse(value);
  return Number.isFinite(t) ? t : null;
}
