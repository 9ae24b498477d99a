// The headline figures: cash now, cheques due, receivables, payables and the period's sales.
import { Banknote, HandCoins, Landmark, ReceiptText, TrendingUp } from 'lucide-react';
import { StatCard } from '@/core/kit';
import { CASH_AR, CHEQUES_DUE_AR, PAYABLES_AR, RECEIVABLES_AR, SALES_AR } from '../strings';
import { moneyText } from './money';

export function CashCard(props: { total: number; href?: string }) {
  return <StatCard icon={Landmark} label={CASH_AR.title} value={moneyText(props.total)} hint={CASH_AR.hint} href={props.href} />;
}

export function ChequesDueCard(props: { total: number; count?: number; href?: string }) {
  return (
    <StatCard
      icon={Banknote}
      label={CHEQUES_DUE_AR.title}
      value={moneyText(props.total)}
      hint={props.count !== undefined ? CHEQUES_DUE_AR.count(props.count) : undefined}
      tone={props.count ? 'warning' : 'neutral'}
      href={props.href}
    />
  );
}

function overdueHint(prefix: string, overdue: number | undefined) {
  return overdue !== undefined && overdue > 0 ? `${prefix}${moneyText(overdue)}` : undefined;
}

export function ReceivablesCard(props: { total: number; overdue?: number; href?: string }) {
  return (
    <StatCard
      icon={HandCoins}
      label={RECEIVABLES_AR.title}
      value={moneyText(props.total)}
      hint={overdueHint(RECEIVABLES_AR.overdue, props.overdue)}
      href={props.href}
    />
  );
}

export function PayablesCard(props: { total: number; overdue?: number; href?: string }) {
  return (
    <StatCard
      icon={ReceiptText}
      label={PAYABLES_AR.title}
      value={moneyText(props.total)}
      hint={overdueHint(PAYABLES_AR.overdue, props.overdue)}
      href={props.href}
    />
  );
}

export function SalesCard(props: { total: number; periodLabel: string; href?: string }) {
  return (
    <StatCard
      icon={TrendingUp}
      label={SALES_AR.title(props.periodLabel)}
      value={moneyText(props.total)}
      hint={SALES_AR.hint}
      tone="brand"
      href={props.href}
    />
  );
}
