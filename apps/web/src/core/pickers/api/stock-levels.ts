// GET stock-levels?warehouse_id=: what a warehouse holds, for the line picker's stock notes.
import { useMemo } from 'react';
import { stockReader, type StockLevel, type StockReader } from '@/lib/pickers';
import { useCompanyQuery } from '@/core/api/use-company-query';
import { finiteOrNull, idOf, isRecord, readRows } from '@/lib/read';

export const STOCK_RESOURCE = 'stock';
export const STOCK_STALE_MS = 30_000;

export function readStockLevel(raw: unknown): StockLevel | null {
  if (!isRecord(raw)) return null;
  const productId = idOf(raw.product_id);
  if (productId === null) return null;
  return { product_id: productId, warehouse_id: idOf(raw.warehouse_id), quantity: finiteOrNull(raw.quantity) ?? 0 };
}

export const readStockLevels = (answer: unknown) => readRows(answer, readStockLevel);

export function useStockLevels(warehouseId: string | null | undefined) {
  return useCompanyQuery<unknown>(
    STOCK_RESOURCE,
    warehouseId ? 'stock-levels' : null,
    { warehouse_id: warehouseId ?? '' },
    {
      staleTime: STOCK_STALE_MS,
    },
  );
}

/**
 * The stock reader of a document: the warehouse's levels when the document
 * takes stock from one, else each product's `stock_qty`. While the levels load
 * (or when they fail) `stock_qty` stands in.
 */
export function useStockReader(warehouseId: string | null | undefined): StockReader {
  const levels = useStockLevels(warehouseId);
  const data = warehouseId ? levels.data : undefined;
  return useMemo(() => stockReader(data === undefined ? null : readStockLevels(data)), [data]);
}
