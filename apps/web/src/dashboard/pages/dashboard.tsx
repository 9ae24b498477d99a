// The company's home: today in Amman and a greeting, the sales period (kept in
// the URL parameter `range`), the quick actions the role may use, and the cards.
import { FilePlus2, HandCoins, Wallet } from 'lucide-react';
import { useId, useState, type ChangeEvent } from 'react';
import { useSearchParams } from 'react-router';
import { useCompany } from '@/core/company/company-context';
import { LoadErrorState } from '@/core/feedback/load-error-state';
import { ButtonLink, FOCUS_RING } from '@/core/kit';
import { useDashboard } from '../api/dashboard';
import { DashboardCards } from '../cards/dashboard-cards';
import { SkeletonCards } from '../cards/skeleton-cards';
import { ammanToday, dateLine, firstName, greetingLine } from '../logic/header';
import { DASHBOARD_RANGES, DEFAULT_DASHBOARD_RANGE, parseRange, rangeLabel, type DashboardRange } from '../logic/ranges';
import { isSetupHidden, rememberSetupHidden } from '../logic/setup-hidden';
import { ACTIONS_AR, LOADING_PERIOD_AR, PERIOD_SELECT_AR } from '../strings';

const SELECT = `h-9 rounded-lg border border-zinc-300 bg-white ps-3 pe-8 text-sm dark:border-zinc-700 dark:bg-zinc-900 ${FOCUS_RING}`;

function useRange(): [DashboardRange, (next: DashboardRange) => void] {
  const [params, setParams] = useSearchParams();
  const range = parseRange(params.get('range'));
  const setRange = (next: DashboardRange) =>
    setParams(
      (prev) => {
        const out = new URLSearchParams(prev);
        if (next === DEFAULT_DASHBOARD_RANGE) out.delete('range');
        else out.set('range', next);
        return out;
      },
      { replace: true },
    );
  return [range, setRange];
}

export function Dashboard() {
  const { me, company, companyId, can } = useCompany();
  const [range, setRange] = useRange();
  const query = useDashboard(range);
  const [now] = useState(() => new Date());
  const [hiddenFor, setHiddenFor] = useState<string | null>(null);
  const selectId = useId();

  const city = typeof company.city === 'string' ? company.city.trim() : '';
  const dateText = [dateLine(ammanToday(now)), city].filter((t) => t !== '').join(' · ');
  const setupHidden = hiddenFor === companyId || isSetupHidden(companyId);
  const hideSetup = () => {
    rememberSetupHidden(companyId);
    setHiddenFor(companyId);
  };
  const dimmed = query.isPlaceholderData;

  let body;
  if (query.data) {
    body = (
      <div aria-busy={dimmed || undefined} className={dimmed ? 'opacity-60 transition-opacity' : 'transition-opacity'}>
        {dimmed ? (
          <p role="status" className="sr-only">
            {LOADING_PERIOD_AR}
          </p>
        ) : null}
        <DashboardCards view={query.data} range={range} can={can} setupHidden={setupHidden} onHideSetup={hideSetup} />
      </div>
    );
  } else if (query.isError) {
    body = <LoadErrorState error={query.error} onRetry={() => void query.refetch()} retrying={query.isFetching} />;
  } else {
    body = <SkeletonCards />;
  }

  return (
    <div data-page="Dashboard" className="grid gap-6 p-4 md:p-6">
      <header className="flex flex-wrap items-end justify-between gap-4">
        <div className="grid gap-1">
          <p className="text-sm text-zinc-500 dark:text-zinc-400">{dateText}</p>
          <h1 className="text-xl font-bold md:text-2xl">{greetingLine(now, firstName(me.user))}</h1>
        </div>
        <div className="flex flex-wrap items-center gap-2">
          <label htmlFor={selectId} className="text-sm text-zinc-600 dark:text-zinc-400">
            {PERIOD_SELECT_AR}
          </label>
          <select
            id={selectId}
            value={range}
            onChange={(e: ChangeEvent<HTMLSelectElement>) => setRange(parseRange(e.target.value))}
            className={SELECT}
          >
            {DASHBOARD_RANGES.map((r) => (
              <option key={r} value={r}>
                {rangeLabel(r)}
              </option>
            ))}
          </select>
          {can('expenses.view') ? (
            <ButtonLink to="/expenses/new" icon={Wallet}>
              {ACTIONS_AR.expense}
            </ButtonLink>
          ) : null}
          {can('payments.view') ? (
            <ButtonLink to="/receipts/new" icon={HandCoins}>
              {ACTIONS_AR.receipt}
            </ButtonLink>
          ) : null}
          {can('invoices.view') ? (
            <ButtonLink to="/invoices/new" variant="primary" icon={FilePlus2}>
              {ACTIONS_AR.invoice}
            </ButtonLink>
          ) : null}
        </div>
      </header>
      {body}
    </div>
  );
}
