import { describe, expect, it } from 'vitest';
import { grossFromNet, linePreview, netFromGross, productGrossPrice, type PricedProduct } from './tax';

describe('netFromGross and grossFromNet', () => {
  it.each([
    [11.6, 16, 10, 13.456],
    [1.16, 16, 1, 1.346],
    [10, 0, 10, 10],
    [1, 16, 0.862, 1.16],
    [0.5005, 0, 0.501, 0.501],
  ])('%d at %d%%', (price, rate, net, gross) => {
    expect(netFromGross(price, rate)).toBe(net);
    expect(grossFromNet(price, rate)).toBe(gross);
  });

  it('reads empty prices as 0', () => {
    expect(netFromGross('', 16)).toBe(0);
    expect(grossFromNet(null, 16)).toBe(0);
  });
});

describe('linePreview', () => {
  it('keeps the figures unrounded', () => {
    const p = linePreview(3, 0.3335, 16);
    expect(p.net).toBeCloseTo(1.0005, 12);
    expect(p.tax).toBeCloseTo(0.16008, 12);
    expect(p.gross).toBeCloseTo(1.16058, 12);
    expect(p.unitGross).toBeCloseTo(0.38686, 12);
  });
});

describe('productGrossPrice', () => {
  it.each<[string, PricedProduct, number]>([
    ['its own shelf price', { price: 1, price_gross: 1.1604, tax_rate: 16 }, 1.16],
    ['derived from the net price', { price: 1, price_gross: null, tax_rate: 16 }, 1.16],
    ['empty shelf price', { price: 2.5, price_gross: '', tax_rate: 0 }, 2.5],
    ['no rate', { price: 3 }, 3],
  ])('%s', (_name, product, want) => {
    expect(productGrossPrice(product)).toBe(want);
  });
});
