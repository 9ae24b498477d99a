// How much of a product is in stock, as the product pickers show it.
import { finiteOrNull, formatQuantity } from '@/lib/money';
import { isService, tracksStock, type PickerProduct } from './product';
import * as S from './strings';

export interface StockLevel {
  product_id: string;
  warehouse_id?: string | null;
  quantity: unknown;
}

/** Quantity of a product: from the warehouse's levels when given (a missing product has 0), else `stock_qty`. */
export type StockReader = (product: PickerProduct) => number | null;

export function stockReader(levels: readonly StockLevel[] | null | undefined): StockReader {
  if (!levels) return (p) => finiteOrNull(p.stock_qty);
  const byProduct = new Map<string, number>();
  for (const level of levels) byProduct.set(level.product_id, (byProduct.get(level.product_id) ?? 0) + (finiteOrNull(level.quantity) ?? 0));
  return (p) => byProduct.get(p.id) ?? 0;
}

export interface StockNote {
  text: string;
  /** 0 or less: shown in the danger colour. */
  low: boolean;
}

/** "خدمة" for services, "المتوفر N" for stock products, else nothing. */
export function stockNote(product: PickerProduct, read: StockReader): StockNote | null {
  if (isService(product)) return { text: S.SERVICE, low: false };
  if (!tracksStock(product)) return null;
  const quantity = read(product) ?? 0;
  return { text: S.available(formatQuantity(quantity)), low: quantity <= 0 };
}

/** The free-text field's suffix: " · متوفر N" for stock products, " · خدمة" for services. */
export function suggestionStockText(product: PickerProduct, read: StockReader): string {
  if (isService(product)) return S.SUGGESTION_SERVICE;
  if (!tracksStock(product)) return '';
  return S.suggestionAvailable(formatQuantity(read(product) ?? 0));
}
