// Which warehouses a form offers, how they read, and which one is chosen.
import * as S from './strings';

export interface Warehouse {
  id: string;
  name: string;
  name_ar: string | null;
  code: string | null;
  is_default: boolean;
  is_active: boolean;
}

/** Active warehouses in the server's order. */
export function warehouseChoices(warehouses: readonly Warehouse[]): Warehouse[] {
  return warehouses.filter((w) => w.is_active);
}

/** The display name (`name_ar` when not empty, else `name`), with " (الرئيسي)" on the default. */
export function warehouseLabel(w: Warehouse): string {
  const name = (w.name_ar ?? '').trim() || w.name.trim();
  return w.is_default ? name + S.MAIN_SUFFIX : name;
}

/** The default, else the first; the "all" variant chooses nothing. */
export function preselectWarehouse(choices: readonly Warehouse[], all = false): Warehouse | null {
  if (all) return null;
  return choices.find((w) => w.is_default) ?? choices[0] ?? null;
}
