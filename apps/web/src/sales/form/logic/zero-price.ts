// Linked companies cannot send a line whose unit price is zero in whole fils
// (the net unit price, or the original price on credit lines).
import { lineCounts, toFils, toNumber, type LineFigures } from '@/lib/money';
import * as S from '../strings';

/** The place (1-based, in editor order) of every counting line priced at zero fils. */
export function zeroPriceLines(lines: readonly LineFigures[]): number[] {
  const out: number[] = [];
  lines.forEach((line, i) => {
    if (lineCounts(line) && toFils(toNumber(line.unit_price)) === 0) out.push(i + 1);
  });
  return out;
}

/** The issue refusal for zero-priced lines, or null. */
export function zeroPriceMessage(lineNumbers: readonly number[]): string | null {
  if (lineNumbers.length === 0) return null;
  if (lineNumbers.length === 1) return S.zeroPriceOne(String(lineNumbers[0]));
  return S.zeroPriceMany(lineNumbers.join('، '));
}
