// The previous web application that screens not moved yet still live in.
// The build settings do not carry its address yet; while they do not, the
// link to it is left out rather than pointing somewhere made up.

export const CURRENT_SYSTEM_URL: string | null = null;

/** Its dashboard, or null while its address is unknown. */
export function currentSystemDashboard(base: string | null = CURRENT_SYSTEM_URL): string | null {
  if (!base) return null;
  return `${base.replace(/\/+$/, '')}/dashboard`;
}
