// Leaving for another origin. Inside the desktop host that goes through the
// host's outside-link opening (the system browser); in a plain browser the
// page itself moves.
import { isDesktop } from '@/lib/host/bridge';
import { followUrl } from '@/lib/host/external-links';

export function leaveFor(url: string, location: Pick<Location, 'assign'> = window.location): void {
  if (isDesktop()) followUrl(url, 'assign');
  else location.assign(url);
}
