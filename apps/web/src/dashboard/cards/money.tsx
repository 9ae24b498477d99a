// Amounts of the cards: the figure left-to-right, then the currency mark.
import { formatMoney, JOD_MARK } from '@/lib/money';

const LRI = '\u2066';
const PDI = '\u2069';

/** A money text for plain-text slots: the figure isolated so its minus sign stays on its left. */
export function moneyText(dinars: number): string {
  return `${LRI}${formatMoney(dinars)}${PDI} ${JOD_MARK}`;
}

export function Money(props: { value: number; className?: string }) {
  return (
    <span className={`whitespace-nowrap tabular-nums${props.className ? ` ${props.className}` : ''}`}>
      <bdi dir="ltr">{formatMoney(props.value)}</bdi> <span className="text-xs font-normal">{JOD_MARK}</span>
    </span>
  );
}
