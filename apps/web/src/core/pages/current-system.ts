// The previous web application that screens not moved yet still live in. Its address is a
// build setting ("current_system_url"); when it is empty the link to it is left out rather
// than pointing somewhere made up.
import { config } from '@/lib/core/config';

export const CURRENT_SYSTEM_URL: string | null = config.currentSystemUrl || null;

/** Its dashboard, or null while its address is unknown. */
export function currentSystemDashboard(base: string | null = CURRENT_SYSTEM_URL): string | null {
  if (!base) return null;
  return `${base.replace(/\/+$/, '')}/dashboard`;
}
