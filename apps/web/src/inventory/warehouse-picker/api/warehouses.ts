// GET warehouses: the company's warehouses (fresh five minutes).
import { useMemo } from 'react';
import { isRecord } from '@/lib/money';
import { useCompanyQuery } from '@/core/api/use-company-query';
import type { Warehouse } from '../warehouse-choices';

export const WAREHOUSES_RESOURCE = 'warehouses';
export const WAREHOUSES_STALE_MS = 5 * 60_000;

const id = (v: unknown) => (typeof v === 'string' && v !== '' ? v : typeof v === 'number' && Number.isFinite(v) ? String(v) : null);
const text = (v: unknown) => (typeof v === 'string' ? v : null);

export function readWarehouse(raw: unknown): Warehouse | null {
  if (!isRecord(raw)) return null;
  const warehouseId = id(raw.id);
  if (warehouseId === null) return null;
  return {
    id: warehouseId,
    name: text(raw.name) ?? '',
    name_ar: text(raw.name_ar),
    code: text(raw.code),
    is_default: raw.is_default === true,
    is_active: raw.is_active !== false,
  };
}

export function readWarehouses(answer: unknown): Warehouse[] {
  const rows = isRecord(answer) && Array.isArray(answer.data) ? answer.data : [];
  return rows.map(readWarehouse).filter((w): w is Warehouse => w !== null);
}

export function useWarehouses() {
  const query = useCompanyQuery<unknown>(WAREHOUSES_RESOURCE, 'warehouses', undefined, { staleTime: WAREHOUSES_STALE_MS });
  const data = query.data;
  const warehouses = useMemo(() => (data === undefined ? null : readWarehouses(data)), [data]);
  return { warehouses, error: query.error, refetch: query.refetch, isFetching: query.isFetching };
}
