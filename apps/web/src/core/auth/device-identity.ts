// How this installation introduces itself to the back end when it claims a
// session: a random id made once and kept on the device, and a readable name.
import { newId } from '@/lib/api/client-id';
import { DEVICE_ON_AR, UNKNOWN_BROWSER_AR } from './strings';

export const DEVICE_ID_KEY = 'qalamor.deviceId';
export const UNKNOWN_DEVICE_ID = 'web-unknown';

/** The stored device id, made on first use; "web-unknown" when storage refuses. */
export function deviceId(storage: () => Storage = () => window.localStorage, make: () => string = newId): string {
  try {
    const local = storage();
    const stored = local.getItem(DEVICE_ID_KEY);
    if (stored) return stored;
    const made = make();
    local.setItem(DEVICE_ID_KEY, made);
    return made;
  } catch {
    return UNKNOWN_DEVICE_ID;
  }
}

function browserOf(agent: string): string {
  if (agent.includes('Edg/')) return 'Edge';
  if (agent.includes('OPR/') || agent.includes('Opera')) return 'Opera';
  if (agent.includes('Firefox')) return 'Firefox';
  if (agent.includes('Chrome')) return 'Chrome';
  if (agent.includes('Safari')) return 'Safari';
  return UNKNOWN_BROWSER_AR;
}

// In this order: an Android agent also says Linux, an iPhone one also says Mac OS X.
function systemOf(agent: string): string | null {
  if (agent.includes('Windows')) return 'Windows';
  if (agent.includes('Android')) return 'Android';
  if (agent.includes('iPhone') || agent.includes('iPad')) return 'iOS';
  if (agent.includes('Mac OS') || agent.includes('Macintosh')) return 'macOS';
  if (agent.includes('Linux')) return 'Linux';
  return null;
}

/** "Edge على Windows", or the browser alone when the system is not recognised. */
export function deviceName(agent: string = typeof navigator === 'undefined' ? '' : navigator.userAgent): string {
  const system = systemOf(agent);
  const browser = browserOf(agent);
  return system ? `${browser}${DEVICE_ON_AR}${system}` : browser;
}
