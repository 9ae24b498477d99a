// Rows of the lines editor: a new row, removing one, a new quantity, and the
// preview text under a row's price.
import { formatMoney } from './format';
import { lineDiscount, type EditableLine } from './lines';
import { creditNoteDiscount } from './refund';
import { finiteOrNull, toNumber } from './round';
import * as S from './strings';
import { linePreview } from './tax';
import { autoTaxRate, type TaxContext } from './line-tax';

/** A new row: quantity 1, no price, no product, the automatic rate (the default, or 0 for exports). */
export function newLine(key: string, ctx: TaxContext): EditableLine {
  return {
    key,
    product_id: null,
    description: '',
    quantity: 1,
    unit_price: '',
    price_typed: false,
    tax_rate: autoTaxRate(ctx.settings, ctx.exportDoc, null),
    tax_auto: true,
    zero_rated: false,
    disc_type: 'percent',
    disc_value: '',
    unit: '',
    manual: false,
  };
}

/** The rows without `key`; removing the only row leaves one fresh row. */
export function removeLine(lines: readonly EditableLine[], key: string, freshKey: () => string, ctx: TaxContext): EditableLine[] {
  const rest = lines.filter((l) => l.key !== key);
  return rest.length > 0 ? rest : [newLine(freshKey(), ctx)];
}

/**
 * A new quantity. A credit-note row whose amount discount was copied from the
 * invoice line keeps its discount in proportion to the quantity.
 */
export function setLineQuantity(line: EditableLine, quantity: number | null): EditableLine {
  const next = { ...line, quantity };
  const origQty = finiteOrNull(line.cn_orig_qty);
  const origDisc = finiteOrNull(line.cn_orig_disc);
  if (line.disc_type === 'amount' && origQty !== null && origDisc !== null && quantity !== null) {
    next.disc_value = creditNoteDiscount(origDisc, origQty, quantity);
  }
  return next;
}

/**
 * The figures under a row's price: for one unit "قبل الضريبة X · الضريبة Y ·
 * بعد الضريبة Z", else per unit with the line's tax (left out when the row has
 * its own discount, as the line tax then differs). Null without a price.
 */
export function rowPreviewText(
  line: Pick<EditableLine, 'quantity' | 'unit_price' | 'tax_rate' | 'disc_type' | 'disc_value'>,
): string | null {
  const price = finiteOrNull(line.unit_price);
  if (price === null) return null;
  const quantity = toNumber(line.quantity);
  const p = linePreview(quantity, price, line.tax_rate);
  if (quantity === 1) return S.previewOne(formatMoney(p.net), formatMoney(p.tax), formatMoney(p.gross));
  const unit = S.previewUnit(formatMoney(price), formatMoney(p.unitGross));
  return lineDiscount(line) ? unit : unit + S.previewLineTax(formatMoney(p.tax));
}
