// An amount as shown everywhere: three decimals, the minus sign kept to the left.
import { formatMoney } from '@/lib/money';

export function Money(props: { value: number | null | undefined; className?: string }) {
  if (props.value === null || props.value === undefined) return <span>—</span>;
  return (
    <span dir="ltr" className={`tabular-nums ${props.className ?? ''}`}>
      {formatMoney(props.value)}
    </span>
  );
}
