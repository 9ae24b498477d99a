// What a pending submission problem does to the page's send buttons: an
// unknown outcome (or a refused retry of one) hides them in favour of the
// box's own retry; a rate limit disables them for its count-down; rejected
// credentials disable them until the settings are fixed.
import type { ReceivedProblem } from './submission-problem';

export interface ProblemEffect {
  /** The issue and resend buttons give way to the problem box. */
  pending: boolean;
  /** Sending is disabled now. */
  blocked: boolean;
  /** When a timed block ends (ms), if it is timed. */
  until: number | null;
}

export function problemEffect(problem: ReceivedProblem | null, now: number): ProblemEffect {
  if (!problem) return { pending: false, blocked: false, until: null };
  switch (problem.kind) {
    case 'unknown':
    case 'too_soon':
    case 'reason_required':
      return { pending: true, blocked: false, until: null };
    case 'rate_limited': {
      const until = problem.receivedAt + problem.seconds * 1000;
      return { pending: false, blocked: now < until, until };
    }
    case 'credentials':
      return { pending: false, blocked: true, until: null };
    default:
      return { pending: false, blocked: false, until: null };
  }
}
