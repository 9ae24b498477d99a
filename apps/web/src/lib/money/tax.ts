// Prices with and without tax.
import { finiteOrNull, round3, toNumber } from './round';

/** The net price of a tax-inclusive one, to the fils. */
export function netFromGross(gross: unknown, rate: unknown): number {
  return round3(toNumber(gross) / (1 + toNumber(rate) / 100));
}

/** The tax-inclusive price of a net one, to the fils. */
export function grossFromNet(net: unknown, rate: unknown): number {
  return round3(toNumber(net) * (1 + toNumber(rate) / 100));
}

export interface LinePreview {
  net: number;
  tax: number;
  gross: number;
  unitGross: number;
}

/** Unrounded figures of a line for the row preview. */
export function linePreview(quantity: unknown, netUnit: unknown, rate: unknown): LinePreview {
  const unit = toNumber(netUnit);
  const r = toNumber(rate) / 100;
  const net = toNumber(quantity) * unit;
  const tax = net * r;
  return { net, tax, gross: net + tax, unitGross: unit * (1 + r) };
}

export interface PricedProduct {
  price?: unknown;
  price_gross?: unknown;
  tax_rate?: unknown;
}

/** The shelf price: `price_gross` when the product has one, else the net price with its tax. */
export function productGrossPrice(product: PricedProduct): number {
  const gross = finiteOrNull(product.price_gross);
  return gross !== null ? round3(gross) : grossFromNet(product.price, product.tax_rate);
}
