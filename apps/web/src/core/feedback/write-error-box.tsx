// Shown above a form's buttons after a failed save. It tells apart a save that
// may have happened (no answer) from one that certainly did not.
import type { ReactNode } from 'react';
import { ApiError, defaultTextForStatus, errorText, isAbort } from '@/lib/api/api-error';
import { isDiscountNotReady, isDiscountReload, isTransient, isUnsupportedMedia, isWritesDisabled } from '@/lib/api/error-rules';
import { RetryButton } from './retry-button';
import { WRITE_ERROR } from './strings';
import { SupportCode } from './support-code';
import { buttonClass } from '@/core/kit/button-styles';

export interface WriteErrorBoxProps {
  error: unknown;
  /** Title of the plain case; "تعذّر الحفظ" by default. */
  title?: string;
  /** Offered in the uncertain-save case. */
  onRetry?: () => void;
  retrying?: boolean;
  /** Reloads the page; `location.reload` by default. */
  onReload?: () => void;
}

/** The server's own text, when it gave one that is not already on screen. */
function serverText(error: unknown, shown: string): string | null {
  if (!(error instanceof ApiError)) return null;
  const text = error.detailAr;
  return text !== shown && text !== defaultTextForStatus(error.status) ? text : null;
}

function Box({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div
      role="alert"
      className="grid gap-2 rounded-lg border border-red-300 bg-red-50 p-4 text-sm text-red-950 dark:border-red-800 dark:bg-red-950 dark:text-red-50"
    >
      <p className="font-semibold">{title}</p>
      {children}
    </div>
  );
}

/** The text of the uncertain-save case. */
export function unsureSaveText(error: ApiError): string {
  const cause = error.status === 0 ? WRITE_ERROR.unsureOffline : WRITE_ERROR.unsureNoAnswer;
  const advice = error.carriesClientId ? WRITE_ERROR.unsureWithId : WRITE_ERROR.unsureWithoutId;
  return cause + WRITE_ERROR.unsureDataKept + advice;
}

export function WriteErrorBox({ error, title, onRetry, retrying, onReload }: WriteErrorBoxProps) {
  if (error === null || error === undefined || isAbort(error)) return null;

  if (isTransient(error)) {
    return (
      <Box title={WRITE_ERROR.unsureTitle}>
        <p>{unsureSaveText(error as ApiError)}</p>
        <SupportCode error={error} />
        {onRetry && (
          <div>
            <RetryButton onRetry={onRetry} busy={retrying} />
          </div>
        )}
      </Box>
    );
  }

  if (isDiscountReload(error)) {
    const extra = serverText(error, WRITE_ERROR.reloadText);
    return (
      <Box title={WRITE_ERROR.reloadTitle}>
        <p>{WRITE_ERROR.reloadText}</p>
        {extra && <p className="opacity-80">{extra}</p>}
        <div>
          <button
            type="button"
            className={buttonClass({ variant: 'primary' })}
            onClick={() => (onReload ? onReload() : window.location.reload())}
          >
            {WRITE_ERROR.reloadButton}
          </button>
        </div>
      </Box>
    );
  }

  if (isWritesDisabled(error)) {
    const jofotara = (error as ApiError).code === 'jofotara_disabled';
    const text = jofotara ? WRITE_ERROR.jofotaraOffText : WRITE_ERROR.writesOffText;
    const extra = serverText(error, text);
    return (
      <Box title={jofotara ? WRITE_ERROR.jofotaraOffTitle : WRITE_ERROR.writesOffTitle}>
        <p>{text}</p>
        {extra && <p className="opacity-80">{extra}</p>}
      </Box>
    );
  }

  const text = isDiscountNotReady(error)
    ? WRITE_ERROR.discountNotReady
    : isUnsupportedMedia(error)
      ? WRITE_ERROR.unsupportedMedia
      : errorText(error);
  const hasFields = error instanceof ApiError && Object.keys(error.fields).length > 0;
  return (
    <Box title={title ?? WRITE_ERROR.title}>
      <p>{text}</p>
      {hasFields && <p>{WRITE_ERROR.checkFields}</p>}
      <SupportCode error={error} />
    </Box>
  );
}
