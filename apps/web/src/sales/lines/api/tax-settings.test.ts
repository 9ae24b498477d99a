import { describe, expect, it } from 'vitest';
import { readTaxSettings } from './tax-settings';

describe('readTaxSettings', () => {
  it.each<[string, unknown, unknown, Partial<ReturnType<typeof readTaxSettings>>]>([
    [
      'registered with its rate',
      { is_sales_tax_registered: true, default_tax_rate: 8, vat_period_group: 'even' },
      undefined,
      { registered: true, defaultTax: 8, vatGroup: 'even' },
    ],
    ['missing fields: registered at 16, odd months', {}, undefined, { registered: true, defaultTax: 16, vatGroup: 'odd' }],
    ['not registered: rate 0', { is_sales_tax_registered: false, default_tax_rate: 16 }, undefined, { registered: false, defaultTax: 0 }],
    ['no answer: the company flag decides', undefined, false, { registered: false, defaultTax: 0 }],
    ['the answer wins over the company flag', { is_sales_tax_registered: true }, false, { registered: true, defaultTax: 16 }],
    ['only exactly false unregisters', { is_sales_tax_registered: 0 }, undefined, { registered: true }],
    [
      'warehouse and stock switches',
      { use_warehouse_in_sales: true, allow_negative_stock: 'yes' },
      undefined,
      { useWarehouseInSales: true, allowNegativeStock: false },
    ],
  ])('%s', (_name, answer, company, want) => {
    expect(readTaxSettings(answer, company)).toMatchObject(want);
  });
});
