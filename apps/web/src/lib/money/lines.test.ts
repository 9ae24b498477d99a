import { describe, expect, it } from 'vitest';
import { anyDiscount, countedDiscount, lineCounts, lineDiscount, type LineFigures } from './lines';

describe('countedDiscount', () => {
  it.each<[string, unknown, unknown]>([
    ['percent', { type: 'percent', value: 10 }, { type: 'percent', value: 10 }],
    ['other spelling', { discount_type: 'amount', discount_value: 2.5 }, { type: 'amount', value: 2.5 }],
    ['zero does not count', { type: 'amount', value: 0 }, null],
    ['empty value', { type: 'percent', value: '' }, null],
    ['negative', { type: 'amount', value: -1 }, null],
    ['unknown type', { type: 'fixed', value: 5 }, null],
    ['not a record', 5, null],
    ['nothing', null, null],
  ])('%s', (_name, raw, want) => {
    expect(countedDiscount(raw)).toEqual(want);
  });
});

describe('lineDiscount reads every spelling', () => {
  it.each<[string, LineFigures, unknown]>([
    ['editor row', { disc_type: 'percent', disc_value: 15 }, { type: 'percent', value: 15 }],
    ['editor row without value', { disc_type: 'percent', disc_value: '' }, null],
    ['sent line', { discount: { type: 'amount', value: 1 } }, { type: 'amount', value: 1 }],
    ['stored line', { discount_type: 'amount', discount_value: 3 }, { type: 'amount', value: 3 }],
    // an editor row's own fields win over a stored amount carried through
    ['editor fields first', { disc_type: 'amount', disc_value: '', discount: 4 }, null],
  ])('%s', (_name, line, want) => {
    expect(lineDiscount(line)).toEqual(want);
  });
});

describe('lineCounts and anyDiscount', () => {
  it.each<[LineFigures, boolean]>([
    [{ description: '  ' }, false],
    [{ description: 'قهوة' }, true],
    [{ description: '', product_id: 'p1' }, true],
    [{ description: '', product_id: null }, false],
  ])('%j counts: %s', (line, want) => {
    expect(lineCounts(line)).toBe(want);
  });

  it.each<[string, LineFigures[], unknown, boolean]>([
    ['no discount', [{ description: 'a' }], null, false],
    ['document discount', [{ description: 'a' }], { type: 'amount', value: 1 }, true],
    ['line discount', [{ description: 'a', disc_type: 'amount', disc_value: 1 }], null, true],
    ['blank row discount ignored', [{ description: '', disc_type: 'amount', disc_value: 1 }], null, false],
  ])('%s', (_name, lines, doc, want) => {
    expect(anyDiscount(lines, doc)).toBe(want);
  });
});
