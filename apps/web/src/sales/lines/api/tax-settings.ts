// GET settings/tax: the registration and default rate the lines editor works with.
import { useMemo } from 'react';
import { finiteOrNull, isRecord, type LineTaxSettings } from '@/lib/money';
import { useCompanyQuery } from '@/core/api/use-company-query';

export const SETTINGS_RESOURCE = 'settings';
export const TAX_SETTINGS_STALE_MS = 5 * 60_000;
export const DEFAULT_TAX_RATE = 16;

export interface TaxSettingsRecord extends LineTaxSettings {
  vatGroup: 'odd' | 'even';
  useWarehouseInSales: boolean;
  allowNegativeStock: boolean;
}

/**
 * The answer as the editor reads it. Registered unless the answer (or, without
 * one, the company's own flag) says exactly false; the default rate is 16 when
 * absent and 0 when not registered.
 */
export function readTaxSettings(answer: unknown, companyRegistered?: unknown): TaxSettingsRecord {
  const record = isRecord(answer) ? answer : {};
  const flag = record.is_sales_tax_registered !== undefined ? record.is_sales_tax_registered : companyRegistered;
  const registered = flag !== false;
  return {
    registered,
    defaultTax: registered ? (finiteOrNull(record.default_tax_rate) ?? DEFAULT_TAX_RATE) : 0,
    vatGroup: record.vat_period_group === 'even' ? 'even' : 'odd',
    useWarehouseInSales: record.use_warehouse_in_sales === true,
    allowNegativeStock: record.allow_negative_stock === true,
  };
}

export interface TaxSettingsSeed {
  registered?: boolean;
  defaultTax?: number;
  vatGroup?: 'odd' | 'even';
}

/**
 * The editor's tax settings: from the form seed when it carries them, else
 * from the back end. Until the answer is in, the company's flag and the
 * default of 16 stand in; rows on the automatic rate follow once it arrives.
 */
export function useLinesTaxSettings(options: { seed?: TaxSettingsSeed | null; companyRegistered?: unknown } = {}) {
  const seed = options.seed;
  const seeded = seed?.registered !== undefined && seed.defaultTax !== undefined;
  const query = useCompanyQuery<unknown>(SETTINGS_RESOURCE, 'settings/tax', undefined, {
    staleTime: TAX_SETTINGS_STALE_MS,
    enabled: !seeded,
  });
  const data = query.data;
  const companyRegistered = options.companyRegistered;
  const settings = useMemo((): TaxSettingsRecord => {
    if (seeded) {
      return {
        ...readTaxSettings({
          is_sales_tax_registered: seed.registered,
          default_tax_rate: seed.defaultTax,
          vat_period_group: seed.vatGroup,
        }),
      };
    }
    return readTaxSettings(data, companyRegistered);
  }, [seeded, seed?.registered, seed?.defaultTax, seed?.vatGroup, data, companyRegistered]);
  return { settings, isLoading: !seeded && query.isLoading, error: query.error };
}
