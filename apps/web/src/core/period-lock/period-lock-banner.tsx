// The banner of a form whose date lies in a closed period, with the way to the
// fiscal years; optionally the closing date when nothing is locked.
import { TriangleAlert } from 'lucide-react';
import { FOCUS_RING } from '@/core/kit/button-styles';
import { AppLink } from '@/core/routing/app-link';
import { dmy, type PeriodLockState } from './period-lock';
import { CLOSED_THROUGH_AR, FISCAL_YEARS_LINK_AR, LOCKED_FALLBACK_AR, LOCKED_TITLE_AR } from './strings';

export function PeriodLockBanner(props: { state: PeriodLockState; showClosedThrough?: boolean; className?: string }) {
  const { state } = props;
  if (state.locked) {
    return (
      <div
        role="alert"
        data-period-lock="locked"
        className={`flex flex-wrap items-start gap-2 rounded-lg border border-amber-300 bg-amber-50 px-3 py-2 text-sm text-amber-900 dark:border-amber-400/30 dark:bg-amber-400/10 dark:text-amber-200${props.className ? ` ${props.className}` : ''}`}
      >
        <TriangleAlert aria-hidden="true" size={16} className="mt-0.5 shrink-0" />
        <p className="min-w-0 flex-1">
          <strong className="font-semibold">{LOCKED_TITLE_AR}</strong> {state.message ?? LOCKED_FALLBACK_AR}{' '}
          <AppLink to="/fiscal-years" className={`rounded-sm font-semibold underline ${FOCUS_RING}`}>
            {FISCAL_YEARS_LINK_AR}
          </AppLink>
        </p>
      </div>
    );
  }
  if (props.showClosedThrough && state.closedThrough) {
    return (
      <p data-period-lock="open" className={`text-xs text-zinc-500 dark:text-zinc-400${props.className ? ` ${props.className}` : ''}`}>
        {CLOSED_THROUGH_AR} <bdi dir="ltr">{dmy(state.closedThrough)}</bdi>
      </p>
    );
  }
  return null;
}
