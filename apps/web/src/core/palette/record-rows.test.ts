import { describe, expect, it } from 'vitest';
import { answerRows, recordEntries, recordTotal, type RecordGroup } from './record-rows';

const view = (group: RecordGroup, answer: unknown) => recordEntries(group, answer).map((e) => [e.title, e.subtitle, e.path]);

describe('recordEntries', () => {
  it.each<[RecordGroup, unknown, unknown[]]>([
    [
      'invoices',
      { data: [{ id: 'i1', reference: 'INV-0042', customer_name: 'شركة النور', total: 1234.5 }] },
      [['INV-0042', 'فاتورة · شركة النور · 1,234.500 د.أ', '/invoices/i1']],
    ],
    [
      'invoices',
      {
        data: [
          { id: 'i2', number: 17, customer: { name: 'Acme' }, total: '-2' },
          { id: 'i3', number: 18 },
        ],
      },
      [
        ['17', 'فاتورة · Acme · \u22122.000 د.أ', '/invoices/i2'],
        ['18', 'فاتورة', '/invoices/i3'],
      ],
    ],
    [
      'invoices',
      {
        data: [
          { id: 'n1', type: 'credit_note', invoice_reference: 'CN-2026-0001', customer_name: 'شركة النور', total: 50 },
          { id: 'n2', type: 'debit_note', invoice_reference: 'DN-2026-0001' },
          { id: 'n3', type: 'standard', invoice_reference: 'INV-2026-0008' },
        ],
      },
      [
        ['CN-2026-0001', 'إشعار دائن · شركة النور · 50.000 د.أ', '/invoices/n1'],
        ['DN-2026-0001', 'إشعار مدين', '/invoices/n2'],
        ['INV-2026-0008', 'فاتورة', '/invoices/n3'],
      ],
    ],
    ['customers', { data: [{ id: 'c/1', name: 'سارة خالد' }] }, [['سارة خالد', 'عميل', '/customers/c%2F1']]],
    ['suppliers', [{ id: 's1', name: 'مورد الشمال' }], [['مورد الشمال', 'مورد', '/suppliers/s1']]],
    [
      'products',
      {
        data: [
          { id: 'p1', name: 'Milk', name_ar: 'حليب', code: 'MLK-1' },
          { id: 'p2', name: 'Bread' },
        ],
      },
      [
        ['حليب', 'منتج · MLK-1', '/products/p1'],
        ['Bread', 'منتج', '/products/p2'],
      ],
    ],
  ])('maps %s rows', (group, answer, want) => {
    expect(view(group, answer)).toEqual(want);
  });

  it('skips rows without an id or a title and keeps three', () => {
    const data = [{ name: 'no id' }, { id: 'x' }, ...['a', 'b', 'c', 'd'].map((id) => ({ id, name: id })), 'junk', null];
    expect(view('customers', { data }).map((r) => r[0])).toEqual(['a', 'b', 'c']);
  });

  it.each([undefined, null, 'oops', { data: 'nope' }, { rows: [] }])('reads %j as no rows', (answer) => {
    expect(answerRows(answer)).toEqual([]);
  });

  it.each([
    [0.0004, '0.000 د.أ'],
    [-0.0004, '0.000 د.أ'],
    ['12', '12.000 د.أ'],
    ['', ''],
    ['abc', ''],
    [null, ''],
  ])('shows the total %j as %j', (value, want) => {
    expect(recordTotal(value)).toBe(want);
  });
});
