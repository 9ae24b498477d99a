// The body of a page or section whose query failed.
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { ApiError, errorText } from '@/lib/api/api-error';
import { RetryButton } from './retry-button';
import { LOAD_ERROR } from './strings';
import { SupportCode } from './support-code';
import { buttonClass } from '@/core/kit/button-styles';

export interface LoadErrorStateProps {
  error: unknown;
  onRetry?: () => void;
  /** The refetch is running. */
  retrying?: boolean;
}

function Frame({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section role="alert" className="mx-auto grid max-w-md justify-items-center gap-3 px-4 py-12 text-center">
      <h2 className="text-lg font-semibold">{title}</h2>
      {children}
    </section>
  );
}

export function LoadErrorState({ error, onRetry, retrying }: LoadErrorStateProps) {
  const status = error instanceof ApiError ? error.status : undefined;
  if (status === 401) {
    return (
      <Frame title={LOAD_ERROR.sessionTitle}>
        <p className="text-sm text-zinc-600 dark:text-zinc-300">{LOAD_ERROR.sessionText}</p>
        <Link to="/signin" className={buttonClass({ variant: 'primary' })}>
          {LOAD_ERROR.signIn}
        </Link>
      </Frame>
    );
  }
  if (status === 403) {
    return (
      <Frame title={LOAD_ERROR.forbiddenTitle}>
        <p className="text-sm text-zinc-600 dark:text-zinc-300">{LOAD_ERROR.forbiddenText}</p>
      </Frame>
    );
  }
  return (
    <Frame title={status === 0 ? LOAD_ERROR.offlineTitle : LOAD_ERROR.failedTitle}>
      <p className="text-sm text-zinc-600 dark:text-zinc-300">{errorText(error)}</p>
      <SupportCode error={error} />
      {onRetry && <RetryButton onRetry={onRetry} busy={retrying} />}
    </Frame>
  );
}
