import { RotateCw } from 'lucide-react';
import { RETRY_AR } from './strings';

/** The primary "أعد المحاولة" of the error states; disabled and marked busy while it runs. */
export function RetryButton({ onRetry, busy }: { onRetry: () => void; busy?: boolean }) {
  return (
    <button
      type="button"
      disabled={busy}
      aria-busy={busy || undefined}
      className="inline-flex items-center gap-2 rounded-md bg-zinc-900 px-4 py-2 text-sm font-medium text-white hover:bg-zinc-800 disabled:opacity-60 dark:bg-zinc-50 dark:text-zinc-900"
      onClick={onRetry}
    >
      <RotateCw aria-hidden="true" size={16} className={busy ? 'animate-spin' : undefined} />
      {RETRY_AR}
    </button>
  );
}
