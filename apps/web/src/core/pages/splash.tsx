import type { ReactNode } from 'react';
import { Wordmark } from './wordmark';

/**
 * Full-screen start and wait screen: the wordmark and a thin skeleton bar, or
 * whatever is passed in its place (a load-error state, for example).
 */
export function Splash(props: { children?: ReactNode }) {
  return (
    <div aria-busy="true" className="grid min-h-dvh place-content-center justify-items-center gap-6 p-6 text-center">
      <Wordmark height={48} />
      {props.children ?? <div data-skeleton="" className="h-1.5 w-40 animate-pulse rounded-full bg-zinc-200 dark:bg-zinc-700" />}
    </div>
  );
}
