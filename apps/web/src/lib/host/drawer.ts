// Opening the cash drawer after a sale. The cashier calls kickForSale once per
// sale without waiting; everything is decided and reported here.
import { drawerShouldOpen, saleHasCashPart, type SalePayment } from '@/lib/device/drawer-rule';
import { isDesktop } from './bridge';
import { getDeviceSettings } from './device';
import { kickDrawer } from './printing';
import { DRAWER_TOAST_AR } from './strings';
import { hostToast } from './toast-seam';

export { drawerShouldOpen, saleHasCashPart, type SalePayment } from '@/lib/device/drawer-rule';

export type DrawerOutcome = 'opened' | 'skipped' | 'failed';

// Page-global, so a sale that is handed over twice pulses the drawer once.
const handledSales = new Set<string>();

/** Never rejects: a failed pulse is logged and toasted, and the sale goes on. */
export async function kickForSale(saleId: string, sale: SalePayment): Promise<DrawerOutcome> {
  if (!isDesktop() || handledSales.has(saleId)) return 'skipped';
  // Recorded before the first await: two quick calls see it.
  handledSales.add(saleId);
  try {
    const settings = await getDeviceSettings();
    if (!drawerShouldOpen(settings, saleHasCashPart(sale)) || !settings.drawer_pin) return 'skipped';
    await kickDrawer(settings.drawer_pin, settings.receipt_printer);
    return 'opened';
  } catch (e) {
    console.error('cash drawer pulse failed', e);
    hostToast({ tone: 'error', message: DRAWER_TOAST_AR });
    return 'failed';
  }
}
