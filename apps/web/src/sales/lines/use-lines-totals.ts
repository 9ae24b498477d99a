// The totals record of a form's lines, worked out again only when they change.
import { useMemo } from 'react';
import { documentTotals, type LineFigures, type Totals, type TotalsOptions } from '@/lib/money';

export function useLinesTotals(lines: readonly LineFigures[], documentDiscount: unknown, options: TotalsOptions = {}): Totals {
  const { mode = 'sales', registered = true, exportDoc = false } = options;
  return useMemo(
    () => documentTotals(lines, documentDiscount, { mode, registered, exportDoc }),
    [lines, documentDiscount, mode, registered, exportDoc],
  );
}
