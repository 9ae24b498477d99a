// When the cash drawer opens after a sale. Pure, so the cashier flow and its
// tests can ask without a host.
import type { DeviceSettings } from './device-settings';

/** How a sale was paid, in dinars; card and CliQ parts of a mixed payment. */
export interface SalePayment {
  method: string;
  total: number;
  card?: number | null;
  cliq?: number | null;
}

// Compared in millionths of a dinar so that float noise cannot tip a
// difference that sits on the half-fils tolerance.
const MICRO = 1_000_000;
const TOLERANCE_MICRO = 500; // 0.0005 dinar

function micro(amount: number | null | undefined): number {
  return typeof amount === 'number' && Number.isFinite(amount) ? Math.round(amount * MICRO) : 0;
}

export function saleHasCashPart(sale: SalePayment): boolean {
  if (sale.method === 'cash') return true;
  if (sale.method !== 'mixed') return false;
  if (typeof sale.total !== 'number' || !Number.isFinite(sale.total)) return false;
  return micro(sale.total) - micro(sale.card) - micro(sale.cliq) > TOLERANCE_MICRO;
}

export function drawerShouldOpen(settings: DeviceSettings, hasCash: boolean): boolean {
  if (!settings.drawer_pin || !settings.receipt_printer) return false;
  if (settings.drawer_kick === 'any') return true;
  return settings.drawer_kick === 'cash' && hasCash;
}
