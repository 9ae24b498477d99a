import { describe, expect, it } from 'vitest';
import { buildLinesPayload, type LinesPayloadOptions, type PayloadSource } from './lines-payload';

const row = (more: PayloadSource = {}): PayloadSource => ({
  key: 'k',
  product_id: null,
  description: ' قهوة ',
  quantity: 2,
  unit_price: 1.2345,
  tax_rate: 16,
  disc_type: 'percent',
  disc_value: '',
  unit: '',
  ...more,
});

describe('buildLinesPayload', () => {
  it.each<[string, PayloadSource[], unknown, LinesPayloadOptions, unknown[]]>([
    [
      'plain line, blank rows left out, price as typed without a discount',
      [row(), row({ description: '  ' })],
      null,
      { registered: true },
      [{ description: 'قهوة', quantity: 2, unit_price: 1.2345, tax_rate: 16 }],
    ],
    [
      'any discount rounds every price to the fils',
      [row({ product_id: 'p1' }), row({ disc_type: 'amount', disc_value: 0.5 })],
      null,
      { registered: true },
      [
        { product_id: 'p1', description: 'قهوة', quantity: 2, unit_price: 1.235, tax_rate: 16 },
        { description: 'قهوة', quantity: 2, unit_price: 1.235, tax_rate: 16, discount: { type: 'amount', value: 0.5 } },
      ],
    ],
    [
      'a document discount alone rounds too; editing clears line discounts',
      [row()],
      { type: 'percent', value: 5 },
      { registered: true, clearDiscounts: true },
      [{ description: 'قهوة', quantity: 2, unit_price: 1.235, tax_rate: 16, discount: null }],
    ],
    [
      '0 % lines: exempt, zero-rated, export; not registered sends no category',
      [row({ tax_rate: 0 }), row({ tax_rate: 0, zero_rated: true })],
      null,
      { registered: true },
      [
        { description: 'قهوة', quantity: 2, unit_price: 1.2345, tax_rate: 0, tax_category: 'exempt' },
        { description: 'قهوة', quantity: 2, unit_price: 1.2345, tax_rate: 0, tax_category: 'zero_rated' },
      ],
    ],
    [
      'export document',
      [row({ tax_rate: 0 })],
      null,
      { registered: true, exportDoc: true },
      [{ description: 'قهوة', quantity: 2, unit_price: 1.2345, tax_rate: 0, tax_category: 'zero_rated' }],
    ],
    [
      'not registered',
      [row({ tax_rate: 0 })],
      null,
      { registered: false },
      [{ description: 'قهوة', quantity: 2, unit_price: 1.2345, tax_rate: 0 }],
    ],
    [
      'units trimmed and cut to 30 characters; missing unit null when shown; credit-note origin',
      [row({ unit: ` ${'ك'.repeat(35)} `, orig_id: 'line-7' }), row()],
      null,
      { registered: true, showUnits: true },
      [
        { description: 'قهوة', quantity: 2, unit_price: 1.2345, tax_rate: 16, unit: 'ك'.repeat(30), original_item_id: 'line-7' },
        { description: 'قهوة', quantity: 2, unit_price: 1.2345, tax_rate: 16, unit: null },
      ],
    ],
  ])('%s', (_name, lines, doc, options, want) => {
    expect(buildLinesPayload(lines, doc, options)).toEqual(want);
  });
});
