// What picking a product (or a manual line, or a service period and options)
// does to a row of the lines editor.
import {
  autoTaxRate,
  finiteOrNull,
  serviceDescription,
  servicePrice,
  type EditableLine,
  type ServiceProduct,
  type TaxContext,
} from '@/lib/money';
import { productDisplayName, tracksStock, type PickerProduct } from './product';

/** A product as a line takes it. */
export interface LineProduct extends PickerProduct, ServiceProduct {
  unit?: string | null;
  tax_rate?: number | null;
  tax_category?: string | null;
  cost?: unknown;
  price_gross?: unknown;
}

export type LinesMode = 'sales' | 'purchase';

export interface FillContext extends TaxContext {
  mode: LinesMode;
}

const PRODUCT_FIELDS = ['product_name', 'code', 'product_tax', 'product_zero', 'track', 'stock'] as const;

function withoutProduct(line: EditableLine): EditableLine {
  const out: EditableLine = { ...line, product_id: null, selected_period: null, selected_options: {} };
  for (const field of PRODUCT_FIELDS) delete out[field];
  delete out.gross_unit;
  return out;
}

/** The price a picked product brings: its price (sales) or its cost when above 0 (purchase), else empty. */
export function pickedPrice(product: LineProduct, mode: LinesMode): number | '' {
  if (mode === 'purchase') {
    const cost = finiteOrNull(product.cost);
    return cost !== null && cost > 0 ? cost : '';
  }
  return finiteOrNull(product.price) ?? '';
}

/**
 * The row takes the product's id, display name (as name and description),
 * code, unit, rate, stock and tracking flag; the automatic rate is worked out
 * again; service choices and any typed gross price are dropped.
 */
export function pickProductIntoLine(line: EditableLine, product: LineProduct, ctx: FillContext): EditableLine {
  const name = productDisplayName(product);
  const productTax = typeof product.tax_rate === 'number' && Number.isFinite(product.tax_rate) ? product.tax_rate : null;
  const zero = product.tax_category === 'zero_rated';
  return {
    ...withoutProduct(line),
    product_id: product.id,
    product_name: name,
    description: name,
    code: product.code ?? '',
    unit: (product.unit ?? '').trim(),
    product_tax: productTax,
    product_zero: zero,
    zero_rated: zero,
    track: tracksStock(product),
    stock: finiteOrNull(product.stock_qty),
    tax_rate: line.tax_auto ? autoTaxRate(ctx.settings, ctx.exportDoc, productTax) : line.tax_rate,
    unit_price: pickedPrice(product, ctx.mode),
    price_typed: false,
    manual: false,
  };
}

/** A line without product, on purpose: the product fields are cleared, the text and price stay. */
export function manualLine(line: EditableLine): EditableLine {
  return { ...withoutProduct(line), manual: true };
}

/**
 * A new description. In sales the product stays linked; in purchases a linked
 * row without period or options is unlinked as soon as the text differs.
 */
export function describeLine(line: EditableLine, text: string, mode: LinesMode): EditableLine {
  const plain = !line.selected_period && Object.keys(line.selected_options ?? {}).length === 0;
  if (mode === 'purchase' && line.product_id && plain && text !== line.description) {
    return { ...withoutProduct(line), description: text };
  }
  return { ...line, description: text };
}

/** A service period or option choice: the price and description follow them. */
export function chooseServiceExtras(
  line: EditableLine,
  product: LineProduct,
  periodId: string | null,
  options: Record<string, string>,
): EditableLine {
  const { gross_unit: _dropped, ...rest } = line;
  return {
    ...rest,
    selected_period: periodId,
    selected_options: options,
    unit_price: servicePrice(product, periodId, options),
    description: serviceDescription(productDisplayName(product), product, periodId, options),
    price_typed: false,
  };
}
