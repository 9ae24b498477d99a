// Whether the gate sends a user who is not on this system to the current
// system, in this order: the platform's own admins stay; an unknown or enabled
// state stays; a user who just came back from a hand-off (or a failed one)
// stays, so the two systems cannot bounce the user between them. Pure.
import { isRecent, LOOP_GUARD_MS } from '@/core/auth/handoff';

export interface ToLiveFacts {
  readonly role: string | undefined;
  readonly enabled: boolean | null | undefined;
  readonly arrivedAt: number | null;
  readonly failedAt: number | null;
  readonly now: number;
  /** There is a current system to go to (its base URL is set). */
  readonly canLeave: boolean;
}

export function shouldGoToLive(f: ToLiveFacts): boolean {
  if (f.role === 'super_admin') return false;
  if (f.enabled !== true && f.enabled !== false) return false;
  if (f.enabled) return false;
  if (isRecent(f.arrivedAt, f.now, LOOP_GUARD_MS) || isRecent(f.failedAt, f.now, LOOP_GUARD_MS)) return false;
  return f.canLeave;
}
