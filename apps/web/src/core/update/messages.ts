import type { ShellUpdateCode } from '@/lib/host/update';
import { addressOf, downloadPage } from './download-page';
import { checkFailedAr, installFailedAr, noUpdateAr } from './strings';

/** What to tell the user about an update failure; every text points to the download page. */
export function messageFor(code: ShellUpdateCode, page: string = downloadPage()): string {
  const address = addressOf(page);
  if (code === 'install_failed') return installFailedAr(address);
  if (code === 'no_update') return noUpdateAr(address);
  return checkFailedAr(address);
}
