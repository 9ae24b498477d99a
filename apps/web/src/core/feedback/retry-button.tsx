import { RotateCw } from 'lucide-react';
import { buttonClass } from '@/core/kit/button-styles';
import { RETRY_AR } from './strings';

/** The primary "أعد المحاولة" of the error states; disabled and marked busy while it runs. */
export function RetryButton({ onRetry, busy }: { onRetry: () => void; busy?: boolean }) {
  return (
    <button type="button" disabled={busy} aria-busy={busy || undefined} className={buttonClass({ variant: 'primary' })} onClick={onRetry}>
      <RotateCw aria-hidden="true" size={16} className={busy ? 'animate-spin' : undefined} />
      {RETRY_AR}
    </button>
  );
}
