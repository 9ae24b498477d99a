import { describe, expect, it } from 'vitest';
import type { LineFigures } from './lines';
import { buildLinesPayload } from './lines-payload';
import { computeTotalsFils, type FilsTotals } from './totals';

// mulberry32: small, seeded, the same sequence on every run.
function prng(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function randomDocument(next: () => number): { lines: LineFigures[]; discount: unknown } {
  const int = (n: number) => Math.floor(next() * n);
  const pick = <T>(xs: readonly T[]): T => xs[int(xs.length)] as T;
  const lines = Array.from({ length: 1 + int(6) }, (_, i): LineFigures => {
    const quantity = (1 + int(20000)) / 1000;
    // Some prices carry a fourth decimal, as a tax-inclusive entry can leave them.
    const unit_price = int(5) === 0 ? int(10_000_000) / 10_000 : int(1_000_000) / 1000;
    const gross = quantity * unit_price;
    const kind = pick(['none', 'percent', 'amount'] as const);
    const disc_value = kind === 'percent' ? int(10001) / 100 : kind === 'amount' ? Math.round(next() * gross * 1000) / 1000 : '';
    return {
      key: `l${i}`,
      description: `بند ${i}`,
      quantity,
      unit_price,
      tax_rate: pick([0, 4, 8, 16]),
      disc_type: kind === 'none' ? 'percent' : kind,
      disc_value,
    };
  });
  const kind = pick(['none', 'percent', 'amount'] as const);
  const discount =
    kind === 'none'
      ? null
      : kind === 'percent'
        ? { type: 'percent', value: int(10001) / 100 }
        : { type: 'amount', value: int(3_000_000) / 1000 };
  return { lines, discount };
}

// Every discount written out as the amount it came to, every line as one unit of its gross.
function rebuilt(t: FilsTotals, lines: readonly LineFigures[]): { lines: LineFigures[]; discount: unknown } {
  return {
    lines: t.lines.map((l, i) => ({
      key: l.key,
      description: `بند ${i}`,
      quantity: 1,
      unit_price: l.gross / 1000,
      tax_rate: lines[i]?.tax_rate,
      disc_type: 'amount',
      disc_value: l.ownDiscount / 1000,
    })),
    discount: { type: 'amount', value: t.invoiceDiscount / 1000 },
  };
}

// Sent lines carry no row keys; the figures are what must match.
const figures = (t: FilsTotals) => ({ ...t, lines: t.lines.map(({ key: _key, ...rest }) => rest) });

describe('discount arithmetic over random documents', () => {
  it('adds up to the fils and never drifts on recomputation', () => {
    const next = prng(20240917);
    for (let run = 0; run < 500; run++) {
      const { lines, discount } = randomDocument(next);
      const t = computeTotalsFils(lines, discount);
      const sum = (pick: (l: FilsTotals['lines'][number]) => number) => t.lines.reduce((a, l) => a + pick(l), 0);

      expect(sum((l) => l.net)).toBe(t.subtotal);
      expect(sum((l) => l.invoiceShare)).toBe(t.invoiceDiscount);
      expect(t.gross - t.discount).toBe(t.subtotal);
      expect(t.subtotal + t.tax).toBe(t.total);
      for (const l of t.lines) expect(Number.isInteger(l.net) && Number.isInteger(l.tax)).toBe(true);

      // What is sent, computed again, gives the same fils.
      const sent = buildLinesPayload(lines, discount, { registered: true });
      expect(figures(computeTotalsFils(sent, discount))).toEqual(figures(t));

      // The discounts as the amounts they came to give the same fils again.
      const again = rebuilt(t, lines);
      expect(computeTotalsFils(again.lines, again.discount)).toEqual(t);
    }
  });
});
