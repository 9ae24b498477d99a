// The box of a submission problem, one per kind. Count-downs run from the
// moment the error came, so re-rendering never restarts them.
import { Ban, Hourglass, KeyRound, ShieldOff, XCircle } from 'lucide-react';
import type { ReactNode } from 'react';
import { WRITE_ERROR } from '@/core/feedback/strings';
import { AppLink } from '@/core/routing/app-link';
import { FOCUS_RING } from '@/core/kit';
import { RequestCode } from '@/sales/components/request-code';
import { clockText } from '../logic/retry-gate';
import type { ReceivedProblem } from '../logic/submission-problem';
import * as S from '../strings';
import { useNow } from '../use-now';
import { UnknownRetryBox } from './unknown-retry-box';

const TONES = {
  danger: 'border-red-300 bg-red-50 text-red-950 dark:border-red-800 dark:bg-red-950 dark:text-red-50',
  warning: 'border-amber-300 bg-amber-50 text-amber-950 dark:border-amber-400/30 dark:bg-amber-400/10 dark:text-amber-100',
  neutral: 'border-zinc-300 bg-zinc-50 text-zinc-900 dark:border-zinc-700 dark:bg-zinc-900 dark:text-zinc-100',
} as const;

function Box(props: { kind: string; tone: keyof typeof TONES; icon: typeof Ban; title: string; children?: ReactNode }) {
  const Icon = props.icon;
  return (
    <section role="alert" data-problem={props.kind} className={`grid gap-2 rounded-xl border p-4 text-sm ${TONES[props.tone]}`}>
      <h3 className="flex items-center gap-2 font-semibold">
        <Icon aria-hidden="true" size={16} />
        {props.title}
      </h3>
      {props.children}
    </section>
  );
}

function RateLimited({ problem }: { problem: Extract<ReceivedProblem, { kind: 'rate_limited' }> }) {
  const until = problem.receivedAt + problem.seconds * 1000;
  const now = useNow(true);
  const left = Math.max(0, Math.ceil((until - now) / 1000));
  return (
    <Box kind="rate_limited" tone="warning" icon={Hourglass} title={S.RATE_TITLE}>
      {problem.text ? <p>{problem.text}</p> : null}
      <p data-countdown="" className="font-semibold tabular-nums">
        {left > 0 ? S.tryAfter(clockText(left)) : S.TRY_NOW}
      </p>
    </Box>
  );
}

export interface ProblemBoxProps {
  problem: ReceivedProblem;
  /** The user may open the JoFotara settings. */
  canOpenSettings: boolean;
  /** When the unknown outcome this retry follows happened (ms). */
  unknownAt?: number | null;
  storedUnknown?: boolean;
  onRetryUnknown?: (reason: string) => Promise<unknown>;
  retrying?: boolean;
}

export function ProblemBox({ problem, canOpenSettings, unknownAt, storedUnknown, onRetryUnknown, retrying }: ProblemBoxProps) {
  switch (problem.kind) {
    case 'rejected':
      return (
        <Box kind="rejected" tone="danger" icon={XCircle} title={S.REJECTED_TITLE}>
          {problem.reasons.length > 0 ? (
            <ul className="list-disc ps-5">
              {problem.reasons.map((r, i) => (
                <li key={i}>{r}</li>
              ))}
            </ul>
          ) : (
            <p>{S.REJECTED_NO_REASON}</p>
          )}
          {problem.warning ? <p className="opacity-90">{problem.warning}</p> : null}
          <p>{S.REJECTED_KEPT}</p>
          <RequestCode id={problem.requestId} />
        </Box>
      );
    case 'unknown':
    case 'too_soon':
    case 'reason_required':
      return (
        <UnknownRetryBox
          unknownAt={unknownAt ?? (problem.kind === 'unknown' ? problem.receivedAt : null)}
          serverUntil={problem.kind === 'too_soon' ? problem.receivedAt + problem.seconds * 1000 : null}
          serverText={problem.kind === 'unknown' ? null : problem.text}
          stored={storedUnknown}
          requestId={problem.requestId}
          onRetry={onRetryUnknown ?? (async () => undefined)}
          busy={retrying}
        />
      );
    case 'rate_limited':
      return <RateLimited problem={problem} />;
    case 'credentials':
      return (
        <Box kind="credentials" tone="danger" icon={KeyRound} title={S.CREDENTIALS_TITLE}>
          {problem.text ? <p>{problem.text}</p> : null}
          <p>{S.CREDENTIALS_TEXT}</p>
          {canOpenSettings ? (
            <p>
              <AppLink to="/settings/jofotara" className={`rounded-sm font-semibold underline ${FOCUS_RING}`}>
                {S.OPEN_SETTINGS}
              </AppLink>
            </p>
          ) : (
            <p>{S.ASK_OWNER}</p>
          )}
        </Box>
      );
    case 'busy':
      return (
        <Box kind="busy" tone="neutral" icon={Hourglass} title={S.BUSY_TITLE}>
          {problem.text ? <p>{problem.text}</p> : null}
        </Box>
      );
    case 'forbidden':
      return (
        <Box kind="forbidden" tone="danger" icon={ShieldOff} title={S.FORBIDDEN_TITLE}>
          {problem.text ? <p>{problem.text}</p> : null}
        </Box>
      );
    case 'disabled':
      return (
        <Box kind="disabled" tone="danger" icon={Ban} title={WRITE_ERROR.jofotaraOffTitle}>
          <p>{WRITE_ERROR.jofotaraOffText}</p>
        </Box>
      );
  }
}
