// Notices at the top of a document form: the company's data missing, the
// local draft, editing an issued invoice.
import { Info, TriangleAlert } from 'lucide-react';
import type { ReactNode } from 'react';
import { AppLink } from '@/core/routing/app-link';
import { Button, FOCUS_RING } from '@/core/kit';
import * as S from '../strings';

export function Notice(props: {
  tone: 'warning' | 'info';
  title?: string;
  children: ReactNode;
  action?: ReactNode;
  role?: 'alert' | 'status';
}) {
  const warning = props.tone === 'warning';
  const Icon = warning ? TriangleAlert : Info;
  return (
    <div
      role={props.role}
      className={`flex flex-wrap items-start gap-2 rounded-lg border px-3 py-2 text-sm ${
        warning
          ? 'border-amber-300 bg-amber-50 text-amber-900 dark:border-amber-400/30 dark:bg-amber-400/10 dark:text-amber-200'
          : 'border-zinc-200 bg-zinc-50 text-zinc-700 dark:border-zinc-800 dark:bg-zinc-900 dark:text-zinc-300'
      }`}
    >
      <Icon aria-hidden="true" size={16} className="mt-0.5 shrink-0" />
      <div className="grid min-w-0 flex-1 gap-1">
        {props.title ? <p className="font-semibold">{props.title}</p> : null}
        <div>{props.children}</div>
      </div>
      {props.action}
    </div>
  );
}

export function CompanyIncompleteNotice(props: { creditNotes?: boolean }) {
  return (
    <Notice tone="warning" role="alert" title={S.COMPANY_INCOMPLETE_TITLE}>
      {S.companyIncompleteText(props.creditNotes ?? false)}{' '}
      <AppLink to="/settings/company" className={`rounded-sm font-semibold underline ${FOCUS_RING}`}>
        {S.COMPANY_SETTINGS_LINK}
      </AppLink>
    </Notice>
  );
}

export function DraftNotice(props: { notice: 'restored' | 'kept' | null; onDiscard?: () => void }) {
  if (!props.notice) return null;
  return (
    <p
      role="status"
      data-draft-notice={props.notice}
      className="flex flex-wrap items-center gap-2 text-xs text-zinc-500 dark:text-zinc-400"
    >
      {props.notice === 'restored' ? S.DRAFT_RESTORED : S.DRAFT_KEPT}
      {props.notice === 'restored' && props.onDiscard ? (
        <Button size="sm" variant="ghost" onClick={props.onDiscard}>
          {S.DISCARD_DRAFT}
        </Button>
      ) : null}
    </p>
  );
}

/** Warnings that do not block, then the first blocking problem (after the first attempt). */
export function FormChecks(props: { warnings: readonly string[]; blocking: string | null }) {
  if (props.warnings.length === 0 && !props.blocking) return null;
  return (
    <div className="grid gap-2">
      {props.warnings.map((w) => (
        <Notice key={w} tone="warning">
          {w}
        </Notice>
      ))}
      {props.blocking ? (
        <p
          role="alert"
          data-blocking=""
          className="rounded-lg border border-red-300 bg-red-50 px-3 py-2 text-sm text-red-800 dark:border-red-800 dark:bg-red-950 dark:text-red-200"
        >
          {props.blocking}
        </p>
      ) : null}
    </div>
  );
}
