// GET screens/invoice-form: what the document forms open with (never fresh).
import { useMemo } from 'react';
import { readParty } from '@/core/pickers/api/parties';
import { readProduct } from '@/core/pickers/api/products';
import { isIsoDate } from '@/core/period-lock/period-lock';
import type { LineProduct, PickerParty } from '@/lib/pickers';
import { useCompanyQuery } from '@/core/api/use-company-query';
import { listOf, numOf, rec, textOf } from '@/lib/read';
import type { TaxSettingsSeed } from '@/sales/lines';

export const SEED_LIMIT = 50;

export interface InvoiceFormSeed {
  companyIncomplete: boolean;
  useWarehouseInSales: boolean;
  /** true, false, or null when unknown. */
  jofotaraLinked: boolean | null;
  registered: boolean | null;
  previews: { invoice: string | null; credit_note: string | null; quote: string | null };
  footerNote: string | null;
  showUnit: boolean;
  tax: TaxSettingsSeed | null;
  products: LineProduct[];
  /** Customers for the party picker's empty search. */
  customers: PickerParty[];
  /** The closing date: a date, null for none, undefined when the seed does not say. */
  closedThrough: string | null | undefined;
  country: string | null;
}

function flag(value: unknown): boolean | null {
  return value === true ? true : value === false ? false : null;
}

export function readInvoiceFormSeed(answer: unknown): InvoiceFormSeed {
  const a = rec(answer);
  const company = rec(a.company);
  const numbering = rec(a.numbering);
  const taxRaw = rec(a.tax_settings ?? a.tax);
  const registered = flag(taxRaw.is_sales_tax_registered ?? company.is_sales_tax_registered);
  const defaultTax = numOf(taxRaw.default_tax_rate);
  const lock = rec(a.period_lock);
  const closed = 'closed_through' in lock ? lock.closed_through : undefined;
  return {
    companyIncomplete: company.company_incomplete === true,
    useWarehouseInSales: company.use_warehouse_in_sales === true,
    jofotaraLinked: flag(company.jofotara_linked),
    registered,
    previews: {
      invoice: textOf(rec(numbering.invoice).preview),
      credit_note: textOf(rec(numbering.credit_note).preview),
      quote: textOf(rec(numbering.quote).preview),
    },
    footerNote: textOf(rec(a.default_terms).footer_note),
    showUnit: rec(a.print).show_unit === true,
    tax:
      registered !== null && defaultTax !== null
        ? { registered, defaultTax, vatGroup: taxRaw.vat_period_group === 'even' ? 'even' : 'odd' }
        : null,
    products: listOf(a.products)
      .map(readProduct)
      .filter((p): p is LineProduct => p !== null),
    customers: listOf(a.customers)
      .map(readParty)
      .filter((p): p is PickerParty => p !== null),
    closedThrough: closed === null ? null : isIsoDate(closed) ? closed : undefined,
    country: textOf(company.country_code ?? company.country),
  };
}

/** The forms read it fresh every time; other pages only need `jofotara_linked`, fresh for 5 minutes. */
export const LINKED_FLAG_STALE_MS = 5 * 60_000;

export function useInvoiceFormSeed(options: { staleTime?: number } = {}) {
  const query = useCompanyQuery<unknown>(
    'invoice-form',
    'screens/invoice-form',
    { limit: SEED_LIMIT },
    { staleTime: options.staleTime ?? 0 },
  );
  const seed = useMemo(() => (query.data === undefined ? null : readInvoiceFormSeed(query.data)), [query.data]);
  return { ...query, seed };
}

/** JoFotara applies to companies in Jordan; a company that names no country is taken as Jordanian. */
export function isJordanian(country: string | null | undefined): boolean {
  if (!country) return true;
  return ['jo', 'jor', 'jordan', 'الأردن'].includes(country.trim().toLowerCase());
}
