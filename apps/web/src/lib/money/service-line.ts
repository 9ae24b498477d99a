// Price and description of a service line with a chosen period and options.
import { round3, toNumber } from './round';

export interface ServicePeriod {
  id: string;
  name: string;
  price: unknown;
  duration_months?: number | null;
  is_active?: boolean | null;
}

export interface OptionValue {
  id: string;
  value: string;
  price_adjustment?: unknown;
}

export interface ProductOption {
  id: string;
  name: string;
  values: OptionValue[];
}

export interface ServiceProduct {
  price?: unknown;
  service_periods?: readonly ServicePeriod[] | null;
  options?: readonly ProductOption[] | null;
}

/** Option id → chosen value id. */
export type ChosenOptions = Readonly<Record<string, string>>;

/** The periods a line may choose. */
export function activePeriods(product: ServiceProduct): ServicePeriod[] {
  return (product.service_periods ?? []).filter((p) => p.is_active !== false);
}

/** The chosen period when it is active, else null. */
export function activePeriod(product: ServiceProduct, periodId: string | null | undefined): ServicePeriod | null {
  if (!periodId) return null;
  return product.service_periods?.find((p) => p.id === periodId && p.is_active !== false) ?? null;
}

/** The chosen option values, in the product's option order. */
export function chosenValues(product: ServiceProduct, chosen: ChosenOptions | null | undefined): OptionValue[] {
  const out: OptionValue[] = [];
  for (const option of product.options ?? []) {
    const id = chosen?.[option.id];
    const value = id ? option.values.find((v) => v.id === id) : undefined;
    if (value) out.push(value);
  }
  return out;
}

/** The period's price (else the product's) plus the chosen values' adjustments, to the fils. */
export function servicePrice(
  product: ServiceProduct,
  periodId: string | null | undefined,
  chosen: ChosenOptions | null | undefined,
): number {
  const base = activePeriod(product, periodId)?.price ?? product.price;
  return round3(chosenValues(product, chosen).reduce((sum, v) => sum + toNumber(v.price_adjustment), toNumber(base)));
}

/** "name - period - (value, value)", leaving out the parts there are none of. */
export function serviceDescription(
  name: string,
  product: ServiceProduct,
  periodId: string | null | undefined,
  chosen: ChosenOptions | null | undefined,
): string {
  const parts = [name];
  const period = activePeriod(product, periodId);
  if (period) parts.push(period.name);
  const values = chosenValues(product, chosen);
  if (values.length > 0) parts.push(`(${values.map((v) => v.value).join(', ')})`);
  return parts.join(' - ');
}

/** Choosing a value picks it for its option; choosing the chosen one again removes it. */
export function toggleOptionValue(chosen: ChosenOptions | null | undefined, optionId: string, valueId: string): Record<string, string> {
  const next: Record<string, string> = { ...(chosen ?? {}) };
  if (next[optionId] === valueId) delete next[optionId];
  else next[optionId] = valueId;
  return next;
}

/** Whether a product offers periods or options. */
export function hasServiceExtras(product: ServiceProduct): boolean {
  return activePeriods(product).length > 0 || (product.options?.length ?? 0) > 0;
}
