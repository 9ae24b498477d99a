// Tax-inclusive price entry ("الأسعار شاملة الضريبة"). The net price is what is
// saved and sent; `gross_unit` holds the figure the user typed while the switch is on.
import { finiteOrNull, round3 } from './round';
import { grossFromNet, netFromGross } from './tax';

export interface PricedLine {
  unit_price: number | '';
  gross_unit?: number | '';
  price_typed: boolean;
  tax_rate: number;
}

function withoutGross<L extends PricedLine>(line: L): L {
  const { gross_unit: _dropped, ...rest } = line;
  return rest as L;
}

/** The price column while the switch is on: the typed gross, else the gross of the net price, else empty. */
export function shownGrossUnit(line: PricedLine): number | '' {
  const gross = finiteOrNull(line.gross_unit);
  if (gross !== null) return gross;
  const net = finiteOrNull(line.unit_price);
  return net !== null ? grossFromNet(net, line.tax_rate) : '';
}

/** The user typed a tax-inclusive price; an empty or non-numeric entry empties both prices. */
export function enterGrossPrice<L extends PricedLine>(line: L, gross: number | '' | null): L {
  const g = finiteOrNull(gross);
  if (g === null) return { ...line, gross_unit: '', unit_price: '', price_typed: true };
  return { ...line, gross_unit: g, unit_price: netFromGross(g, line.tax_rate), price_typed: true };
}

/** A new rate: with the switch on the gross figure stays and the net follows; off, only the rate changes. */
export function changeLineRate<L extends PricedLine>(line: L, rate: number, inclusive: boolean): L {
  if (!inclusive) return { ...line, tax_rate: rate };
  const gross = shownGrossUnit(line);
  if (gross === '') return { ...line, tax_rate: rate };
  return { ...line, tax_rate: rate, gross_unit: gross, unit_price: netFromGross(gross, rate) };
}

/**
 * Turning the switch keeps the figure the user typed and changes its meaning;
 * rows priced from a product keep their net price.
 */
export function switchInclusive<L extends PricedLine>(lines: readonly L[], on: boolean): L[] {
  return lines.map((line) => {
    const bare = withoutGross(line);
    if (!line.price_typed) return bare;
    if (on) {
      const typed = finiteOrNull(line.unit_price);
      return typed === null ? bare : { ...bare, gross_unit: typed, unit_price: netFromGross(typed, line.tax_rate) };
    }
    const gross = shownGrossUnit(line);
    return gross === '' ? bare : { ...bare, unit_price: round3(gross) };
  });
}
