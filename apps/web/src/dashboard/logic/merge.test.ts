import { describe, expect, it } from 'vitest';
import { mergeDashboard } from './merge';

const full = {
  range: '14days',
  period: { range: '14days', from: '2026-01-02', to: '2026-01-15' },
  data: {
    attention: [{ kind: 'einv_rejected', title: 'فاتورة مرفوضة', tone: 'danger' }],
    sales: { total: 1500.25, count: 12 },
    setup: { done: 2, total: 5 },
  },
  blocks: {
    cash: { total: 820.5, accounts: [{ id: 'a1', total: 820.5 }] },
    receivables: { total: '300.100', overdue: 120, customers: 4 },
    // 0.1 + 0.2 + 0.4 in floats is 0.7000000000000001; the sum runs in fils.
    aging: { current: 50, days30: 80, days60: 0.1, days90: 0.2, over90: 0.4 },
    top_debtors: [
      { customer_id: 'c1', name: 'مؤسسة الريان', balance: 200, overdue: 90 },
      { customer_id: 'c2', customer_name: 'سارة', balance: '99.5' },
    ],
    low_stock: {
      items: [
        { id: 'p1', name_ar: 'قهوة', name: 'Coffee', stock_qty: 2, min_qty: 5 },
        { id: 'p2', name: 'Tea', stock_qty: 0, min_qty: null },
      ],
      count: 7,
    },
    einvoicing: { connected: true, approved: 10, submitted: 3, rejected: 2, not_submitted: 4, last_rejected: null },
  },
};

describe('mergeDashboard', () => {
  it('flattens a full answer: data fields, each block, the other fields and the period', () => {
    expect(mergeDashboard(full)).toEqual({
      attention: full.data.attention,
      sales: { total: 1500.25, count: 12 },
      setup: { done: 2, total: 5 },
      cash: { total: 820.5 },
      receivables: { total: 300.1, overdue: 120 },
      aging: { current: 50, days30: 80, days31_plus: 0.7 },
      top_debtors: [
        { customer_id: 'c1', name: 'مؤسسة الريان', balance: 200, overdue: 90 },
        { customer_id: 'c2', name: 'سارة', balance: 99.5, overdue: 0 },
      ],
      low_stock: {
        items: [
          { id: 'p1', name: 'قهوة', stock_qty: 2, min_qty: 5 },
          { id: 'p2', name: 'Tea', stock_qty: 0, min_qty: 0 },
        ],
        count: 7,
      },
      einvoicing: { connected: true, accepted: 13, rejected: 2, not_sent: 4, last_rejected: null },
      range: '14days',
      period: full.period,
    });
  });

  it.each([
    [
      'blocks the role may not see are left out',
      { range: '7days', period: { from: '2026-01-09' }, data: { attention: [] }, blocks: {} },
      { attention: [], range: '7days', period: { from: '2026-01-09' } },
    ],
    [
      'the period falls back to from',
      { from: '2026-01-01', data: {}, blocks: { low_stock: { items: [{ id: 'p9', name: 'Salt', stock_qty: 1 }] } } },
      {
        from: '2026-01-01',
        period: '2026-01-01',
        low_stock: { items: [{ id: 'p9', name: 'Salt', stock_qty: 1, min_qty: 0 }], count: 1 },
      },
    ],
    [
      'a disconnected link counts nothing it was not sent',
      {
        data: {},
        blocks: { einvoicing: { connected: 'yes', last_rejected: { id: 'i7', invoice_reference: 'INV-7', error: 'رقم ضريبي خاطئ' } } },
      },
      {
        period: undefined,
        einvoicing: {
          connected: false,
          accepted: 0,
          rejected: 0,
          not_sent: 0,
          last_rejected: { id: 'i7', reference: 'INV-7', reason: 'رقم ضريبي خاطئ' },
        },
      },
    ],
    [
      'an answer without data or blocks is already flat',
      { sales: { total: 5 }, from: 'x' },
      { sales: { total: 5 }, from: 'x', period: 'x' },
    ],
    ['a body that is not an object gives an empty view', null, {}],
  ])('%s', (_label, answer, want) => {
    expect(mergeDashboard(answer)).toEqual(want);
  });
});
