// The box of an outcome that is not known: check the portal first, tick that
// the document did not arrive, give a reason, and wait 300 s after the unknown
// outcome (or the server's own wait, whichever ends later) before resending.
import { CircleHelp } from 'lucide-react';
import { useId, useState } from 'react';
import { Button, Tick } from '@/core/kit';
import { border, TEXTAREA } from '@/core/kit/form';
import { RequestCode } from '@/sales/components/request-code';
import { RETRY_REASON_MAX } from '../logic/request-id';
import { clockText, retryGate } from '../logic/retry-gate';
import * as S from '../strings';
import { useNow } from '../use-now';

export interface UnknownRetryBoxProps {
  /** When the unknown outcome happened (ms). */
  unknownAt: number | null;
  /** When the server's own wait ends (ms), after a refused retry. */
  serverUntil?: number | null;
  /** The server's refusal text of a retry (too soon, reason required). */
  serverText?: string | null;
  /** The outcome is the document's stored state, not this page's attempt. */
  stored?: boolean;
  requestId?: string | null;
  onRetry: (reason: string) => Promise<unknown>;
  busy?: boolean;
}

export function UnknownRetryBox(props: UnknownRetryBoxProps) {
  const [confirmed, setConfirmed] = useState(false);
  const [reason, setReason] = useState('');
  const [tried, setTried] = useState(false);
  const now = useNow(true);
  const gate = retryGate({ unknownAt: props.unknownAt, serverUntil: props.serverUntil ?? null, now, confirmed, reason });
  const reasonId = useId();
  const length = Array.from(reason).length;
  const showReasonError = (tried || reason !== '') && gate.reasonError !== null;
  return (
    <section
      role="alert"
      data-problem="unknown"
      className="grid gap-3 rounded-xl border border-amber-300 bg-amber-50 p-4 text-sm text-amber-950 dark:border-amber-400/30 dark:bg-amber-400/10 dark:text-amber-100"
    >
      <h3 className="flex items-center gap-2 font-semibold">
        <CircleHelp aria-hidden="true" size={16} />
        {S.UNKNOWN_TITLE}
      </h3>
      <p>{props.stored ? S.UNKNOWN_STORED_TEXT : S.UNKNOWN_TEXT}</p>
      {props.serverText ? <p className="font-medium">{props.serverText}</p> : null}
      <Tick checked={confirmed} onChange={setConfirmed} label={S.UNKNOWN_CONFIRM} />
      <div className="grid gap-1">
        <label htmlFor={reasonId} className="font-medium">
          {S.RETRY_REASON}
        </label>
        <textarea
          id={reasonId}
          value={reason}
          maxLength={RETRY_REASON_MAX}
          onChange={(e) => setReason(e.target.value)}
          aria-invalid={showReasonError || undefined}
          className={`${TEXTAREA} ${border(showReasonError)} text-zinc-900 dark:text-zinc-100`}
        />
        <div className="flex flex-wrap justify-between gap-2 text-xs">
          <span>{S.RETRY_REASON_HINT}</span>
          <span dir="ltr" className="tabular-nums">{`${length} / ${RETRY_REASON_MAX}`}</span>
        </div>
        {showReasonError ? <p className="text-xs text-red-700 dark:text-red-300">{gate.reasonError}</p> : null}
      </div>
      {gate.waitSeconds > 0 ? (
        <p data-countdown="" className="text-xs">
          <span className="font-semibold tabular-nums">{S.retryAfter(clockText(gate.waitSeconds))}</span> {S.FIVE_MINUTES_WHY}
        </p>
      ) : null}
      <div>
        <Button
          variant="primary"
          disabled={!gate.ready}
          busy={props.busy}
          onClick={() => {
            setTried(true);
            if (gate.ready) void props.onRetry(reason);
          }}
        >
          {S.RETRY_AFTER_CHECK}
        </Button>
      </div>
      <RequestCode id={props.requestId} />
    </section>
  );
}
