import { describe, expect, it } from 'vitest';
import { receiptConfigForDevice, withDevicePaperWidth } from './paper';

const TEMPLATE = { font_family: 'Cairo', receipt_paper: '80', receipt_width_mm: 72, receipt_offset_mm: 1 };

describe('receiptConfigForDevice', () => {
  it.each([
    [58, { ...TEMPLATE, receipt_paper: '58' }],
    [80, { ...TEMPLATE, receipt_paper: '80' }],
    [72, { ...TEMPLATE, receipt_paper: 'custom', receipt_width_mm: 72 }],
    [30, { ...TEMPLATE, receipt_paper: 'custom', receipt_width_mm: 30 }],
    [110, { ...TEMPLATE, receipt_paper: 'custom', receipt_width_mm: 110 }],
    [76.5, { ...TEMPLATE, receipt_paper: 'custom', receipt_width_mm: 76.5 }],
  ])('%s mm applies to the template', (width, want) => {
    expect(receiptConfigForDevice(TEMPLATE, width)).toEqual(want);
  });

  it.each([[29], [110.5], [null], [undefined], [Number.NaN]])('%s leaves the template unchanged', (width) => {
    expect(receiptConfigForDevice(TEMPLATE, width)).toBe(TEMPLATE);
  });

  it('does not change the template it was given', () => {
    receiptConfigForDevice(TEMPLATE, 58);
    expect(TEMPLATE.receipt_paper).toBe('80');
  });
});

it('withDevicePaperWidth applies the width to the configuration of a built document', () => {
  const doc = { type: 'pos_receipt', data: { number: 'R-1' }, config: TEMPLATE };
  expect(withDevicePaperWidth(doc, 72)).toEqual({
    ...doc,
    config: { ...TEMPLATE, receipt_paper: 'custom', receipt_width_mm: 72 },
  });
  expect(withDevicePaperWidth(doc, null)).toBe(doc);
});
