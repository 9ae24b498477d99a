// The tax rate of a line: the automatic rate, the rates offered, the select's
// choices and what choosing one does.
import { changeLineRate, type PricedLine } from './inclusive';
import { finiteOrNull, toNumber } from './round';
import * as S from './strings';
import { netFromGross } from './tax';

/** The company's tax facts the editor works with. */
export interface LineTaxSettings {
  registered: boolean;
  /** The company default, already 0 when not registered. */
  defaultTax: number;
  vatGroup?: 'odd' | 'even';
}

/** Rates every registered company is offered, besides its default and the rates in view. */
export const OFFERED_TAX_RATES: readonly number[] = [0, 4, 5, 8, 10, 16];

/** 0 when not registered or exporting; else the product's rate when it has one; else the company default. */
export function autoTaxRate(settings: LineTaxSettings, exportDoc: boolean, productTax: unknown): number {
  if (!settings.registered || exportDoc) return 0;
  return typeof productTax === 'number' && Number.isFinite(productTax) ? productTax : settings.defaultTax;
}

const inRange = (rate: number) => Number.isFinite(rate) && rate >= 0 && rate <= 100;

/** The rates the select offers, ascending: only 0 when not registered. */
export function taxRateChoices(settings: LineTaxSettings, current: unknown, productRates: readonly unknown[] = []): number[] {
  if (!settings.registered) return [0];
  const rates = [...OFFERED_TAX_RATES, settings.defaultTax, current, ...productRates]
    .map((r) => finiteOrNull(r))
    .filter((r): r is number => r !== null && inRange(r));
  return [...new Set(rates)].sort((a, b) => a - b);
}

export type TaxChoiceValue = 'auto' | 'exempt' | 'zero' | `rate:${number}`;

export interface TaxChoice {
  value: TaxChoiceValue;
  label: string;
}

export interface TaxLine extends PricedLine {
  tax_auto: boolean;
  zero_rated: boolean;
  product_tax?: number | null;
  product_zero?: boolean;
}

export interface TaxContext {
  settings: LineTaxSettings;
  exportDoc: boolean;
}

/** "تلقائي · ض.م 16%", "تلقائي · نسبة صفرية 0%" or "تلقائي · معفى 0%". */
export function autoTaxLabel(rate: number, zero: boolean): string {
  const tail = rate > 0 ? S.taxAutoStandard(rate) : zero ? S.TAX_CHOICE_ZERO : S.TAX_CHOICE_EXEMPT;
  return S.TAX_AUTO_PREFIX + tail;
}

/**
 * The select's choices for a line: automatic, exempt, zero-rated (registered
 * only), then each other rate. An automatic 0 reads as zero-rated on an export
 * and on a zero-rated product, since that is what the line will be sent as.
 */
export function taxChoices(line: TaxLine, ctx: TaxContext, productRates: readonly unknown[] = []): TaxChoice[] {
  const auto = autoTaxRate(ctx.settings, ctx.exportDoc, line.product_tax);
  const out: TaxChoice[] = [
    { value: 'auto', label: autoTaxLabel(auto, ctx.exportDoc || line.product_zero === true) },
    { value: 'exempt', label: S.TAX_CHOICE_EXEMPT },
  ];
  if (ctx.settings.registered) out.push({ value: 'zero', label: S.TAX_CHOICE_ZERO });
  for (const rate of taxRateChoices(ctx.settings, line.tax_rate, productRates)) {
    if (rate > 0) out.push({ value: `rate:${rate}`, label: S.taxChoiceRate(rate) });
  }
  return out;
}

/** Which choice a line shows. */
export function taxChoiceOf(line: TaxLine): TaxChoiceValue {
  if (line.tax_auto) return 'auto';
  const rate = toNumber(line.tax_rate);
  if (rate === 0) return line.zero_rated ? 'zero' : 'exempt';
  return `rate:${rate}`;
}

/** The select cannot change anything for a company that is not registered. */
export function taxChoiceDisabled(line: TaxLine, settings: LineTaxSettings): boolean {
  return !settings.registered && toNumber(line.tax_rate) === 0;
}

/**
 * Choosing a fixed rate turns the automatic rate off; choosing automatic turns
 * it on and takes the product's zero-rated flag again. With tax-inclusive
 * prices the gross figure stays and the net follows.
 */
export function chooseTax<L extends TaxLine>(line: L, value: TaxChoiceValue, ctx: TaxContext, inclusive: boolean): L {
  if (value === 'auto') {
    const rate = autoTaxRate(ctx.settings, ctx.exportDoc, line.product_tax);
    return changeLineRate({ ...line, tax_auto: true, zero_rated: line.product_zero === true }, rate, inclusive);
  }
  if (value === 'exempt' || value === 'zero') {
    return changeLineRate({ ...line, tax_auto: false, zero_rated: value === 'zero' }, 0, inclusive);
  }
  const rate = Number(value.slice('rate:'.length));
  if (!inRange(rate)) return line;
  return changeLineRate({ ...line, tax_auto: false, zero_rated: false }, rate, inclusive);
}

/**
 * After the registration, the default rate or the export flag changed: rows
 * on the automatic rate take it again. A row holding a typed gross price keeps
 * it and its net is recomputed. The same array comes back when nothing changed.
 */
export function reapplyAutoRates<L extends TaxLine>(lines: readonly L[], ctx: TaxContext, inclusive: boolean): readonly L[] {
  let changed = false;
  const out = lines.map((line) => {
    if (!line.tax_auto) return line;
    const rate = autoTaxRate(ctx.settings, ctx.exportDoc, line.product_tax);
    if (rate === line.tax_rate) return line;
    changed = true;
    const gross = finiteOrNull(line.gross_unit);
    if (inclusive && gross !== null) return { ...line, tax_rate: rate, unit_price: netFromGross(gross, rate) };
    return { ...line, tax_rate: rate };
  });
  return changed ? out : lines;
}
