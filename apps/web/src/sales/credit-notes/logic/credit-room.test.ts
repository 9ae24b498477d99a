import { describe, expect, it } from 'vitest';
import { buildLinesPayload, computeTotalsFils, toFils } from '@/lib/money';
import type { InvoiceLine } from '@/sales/invoices/api/invoice-record';
import {
  copyCreditLines,
  creditingRows,
  creditQuantityProblem,
  creditRefusal,
  readCreditRoom,
  setCreditQuantity,
  type CreditRoom,
} from './credit-room';

const line = (more: Partial<InvoiceLine>): InvoiceLine => ({
  id: 'l1',
  product_id: 'rice',
  description_ar: null,
  description: 'أرز بسمتي',
  quantity: 3,
  unit_price: 10,
  tax_rate: 16,
  tax_category: null,
  unit: 'كغم',
  discount_type: 'percent',
  discount_value: 10,
  discount_amount: 1,
  line_total: 29,
  tax_amount: 4.64,
  ...more,
});
const keys = (i: number) => `r${i}`;

describe('credit room', () => {
  it('reads the room with per-product and per-line figures in either spelling', () => {
    const room = readCreditRoom({
      remaining: '80.5',
      returnable: [{ product_id: 'rice', quantity: 2 }],
      original_stock_applies: true,
      original_warehouse_id: 7,
      lines: [{ original_item_id: 'l1', credited_quantity: 1, credited_discount: 0.333 }],
    });
    expect(room.remaining).toBe(80.5);
    expect(room.returnable?.get('rice')).toBe(2);
    expect(room.originalWarehouseId).toBe('7');
    expect(room.credited.get('l1')).toEqual({ quantity: 1, discount: 0.333 });
    expect(readCreditRoom({ returnable: { rice: 1 } }).returnable?.get('rice')).toBe(1);
  });

  it.each([
    [{ type: 'credit_note' }, true, 10, 'لا يُصدر إشعار دائن على إشعار دائن'],
    [{ type: 'standard' }, false, 10, 'الإشعار الدائن يُصدر على فاتورة صادرة فقط'],
    [{ type: 'standard' }, true, 0, 'صدرت عليها إشعارات دائنة بكامل قيمتها.'],
    [{ type: 'standard' }, true, 0.001, null],
  ])('%j posted %s room %d', (invoice, posted, remaining, want) => {
    expect(creditRefusal(invoice, posted, readCreditRoom({ remaining }))).toBe(want);
  });

  it('three notes of a third each credit a discounted line to the fils', () => {
    // 3 × 3.335 with 15 % off: gross 10.005, discount 1.501 (stored), net 8.504.
    const sold = line({ quantity: 3, unit_price: 3.335, discount_amount: 1.501 });
    let creditedQty = 0;
    let creditedDiscount = 0;
    let net = 0;
    for (let n = 0; n < 3; n++) {
      const room: CreditRoom = {
        ...readCreditRoom({ remaining: 100 }),
        credited: new Map([['l1', { quantity: creditedQty, discount: creditedDiscount }]]),
      };
      const [row] = copyCreditLines([sold], room, false, keys).rows;
      const one = setCreditQuantity(row!, 1);
      const sent = buildLinesPayload(creditingRows([one]), null, { registered: true, clearDiscounts: true })[0]!;
      creditedQty += 1;
      creditedDiscount += sent.discount?.value ?? 0;
      net += computeTotalsFils([one], null).subtotal;
    }
    expect(toFils(creditedDiscount)).toBe(1501);
    expect(net).toBe(8504);
  });

  it('caps rows by what is left of the line and, when restocking, of the product; drops what has nothing left', () => {
    const room = readCreditRoom({
      remaining: 100,
      returnable: { rice: 1.5, tea: 0 },
      lines: [{ id: 'l1', credited_quantity: 1 }],
    });
    const copied = copyCreditLines(
      [line({}), line({ id: 'l2', product_id: 'tea', description: 'شاي' }), line({ id: 'l3', product_id: null, description: 'توصيل' })],
      room,
      true,
      keys,
    );
    expect(copied.rows.map((r) => [r.orig_id, r.cn_cap])).toEqual([
      ['l1', 1.5],
      ['l3', 3],
    ]);
    expect(copied.dropped).toEqual(['شاي']);
    const [rice] = copied.rows;
    expect(setCreditQuantity(rice!, 9).quantity).toBe(1.5);
  });

  it('refuses a product quantity above what may return, and a product not on the original', () => {
    const room = readCreditRoom({ remaining: 100, returnable: { rice: 2 } });
    const rows = copyCreditLines([line({}), line({ id: 'l2' })], readCreditRoom({ remaining: 100 }), false, keys).rows;
    expect(creditQuantityProblem(rows, room, true, new Set(['rice']))).toBe(
      'الكمية المرتجعة من «أرز بسمتي» (6) أكبر من المتاح للإرجاع (2)',
    );
    expect(creditQuantityProblem(rows, room, false, new Set(['rice']))).toBeNull();
    const other = [{ ...rows[0]!, product_id: 'sugar', description: 'سكر' }];
    expect(creditQuantityProblem(other, room, true, new Set(['rice']))).toBe('المنتج «سكر» غير موجود في الفاتورة الأصلية');
  });
});
