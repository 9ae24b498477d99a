// GET products: the product searches of the line picker and the free-text field.
import { useMemo } from 'react';
import type { LineProduct } from '@/lib/pickers';
import type { OptionValue, ProductOption, ServicePeriod } from '@/lib/money';
import { companyPath } from '@/lib/api/company-path';
import { apiGet } from '@/lib/api/request';
import { useCursorList } from '@/core/api/use-cursor-list';
import { finiteOrNull, idOf, isRecord, nextCursorOf, readRows, stringOf } from '@/lib/read';
import { searchText } from '@/lib/text/arabic';

export const PRODUCTS_RESOURCE = 'products';
export const PRODUCTS_STALE_MS = 60_000;

function readPeriod(raw: unknown): ServicePeriod | null {
  if (!isRecord(raw)) return null;
  const id = idOf(raw.id);
  if (id === null) return null;
  return {
    id,
    name: stringOf(raw.name) ?? '',
    price: finiteOrNull(raw.price),
    duration_months: finiteOrNull(raw.duration_months),
    is_active: raw.is_active !== false,
  };
}

function readValue(raw: unknown): OptionValue | null {
  if (!isRecord(raw)) return null;
  const id = idOf(raw.id);
  return id === null ? null : { id, value: stringOf(raw.value) ?? '', price_adjustment: finiteOrNull(raw.price_adjustment) ?? 0 };
}

function readOption(raw: unknown): ProductOption | null {
  if (!isRecord(raw)) return null;
  const id = idOf(raw.id);
  if (id === null) return null;
  const values = Array.isArray(raw.values) ? raw.values.map(readValue).filter((v): v is OptionValue => v !== null) : [];
  return { id, name: stringOf(raw.name) ?? '', values };
}

function readList<T>(value: unknown, read: (raw: unknown) => T | null): T[] | null {
  if (!Array.isArray(value)) return null;
  return value.map(read).filter((v): v is T => v !== null);
}

/** One product row; a row without an id is dropped. */
export function readProduct(raw: unknown): LineProduct | null {
  if (!isRecord(raw)) return null;
  const id = idOf(raw.id);
  if (id === null) return null;
  const exempt = raw.tax_exempt === true;
  return {
    id,
    name: stringOf(raw.name),
    name_ar: stringOf(raw.name_ar),
    code: stringOf(raw.code),
    barcode: stringOf(raw.barcode),
    unit: stringOf(raw.unit),
    type: stringOf(raw.type),
    price: finiteOrNull(raw.price),
    price_gross: finiteOrNull(raw.price_gross),
    cost: finiteOrNull(raw.cost ?? raw.cost_price),
    tax_rate: finiteOrNull(raw.tax_rate) ?? (exempt ? 0 : null),
    tax_category: stringOf(raw.tax_category),
    track_stock: raw.track_stock === true,
    stock_qty: finiteOrNull(raw.stock_qty),
    is_active: raw.is_active !== false,
    service_periods: readList(raw.service_periods, readPeriod),
    options: readList(raw.options, readOption),
  };
}

export interface ProductPage {
  rows: LineProduct[];
  /** The product whose code or barcode equals the query (first page only). */
  exact: LineProduct | null;
  nextCursor: string | null;
}

export function readProductPage(answer: unknown): ProductPage {
  return {
    rows: readRows(answer, readProduct),
    exact: isRecord(answer) ? readProduct(answer.exact_match) : null,
    nextCursor: nextCursorOf(answer),
  };
}

/** Active products for a query. */
export function productSearchQuery(q: string) {
  return { q: searchText(q), active: 'true' } as const;
}

/** One page at once, outside the cache: Enter and scanners cannot wait for the typed query to settle. */
export async function fetchProductsNow(companyId: string, q: string, limit: number, signal?: AbortSignal): Promise<ProductPage> {
  const answer = await apiGet<unknown>(companyPath(companyId, 'products'), {
    query: { ...productSearchQuery(q), limit },
    signal,
  });
  return readProductPage(answer);
}

export interface ProductSearch {
  rows: LineProduct[];
  exact: LineProduct | null;
  hasMore: boolean;
  isFetching: boolean;
  isFirstLoad: boolean;
  error: unknown;
}

export function useProductSearch(q: string, options: { limit: number; enabled: boolean }): ProductSearch {
  const list = useCursorList<unknown>(PRODUCTS_RESOURCE, 'products', productSearchQuery(q), {
    limit: options.limit,
    staleTime: PRODUCTS_STALE_MS,
    enabled: options.enabled,
  });
  const pages = list.pages;
  const read = useMemo(() => pages.map(readProductPage), [pages]);
  return {
    rows: useMemo(() => read.flatMap((p) => p.rows), [read]),
    exact: read[0]?.exact ?? null,
    hasMore: list.hasNext,
    isFetching: list.isFetching,
    isFirstLoad: list.isFirstLoad,
    error: list.error,
  };
}
