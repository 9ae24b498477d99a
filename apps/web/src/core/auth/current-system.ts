// The previous web application of the same service ("the current system"):
// its base URL is a build setting; without one there is nowhere to hand off to.
import { config } from '@/lib/core/config';

export function currentSystemBase(setting: string = config.currentSystemUrl): string | null {
  const base = setting.replace(/\/+$/, '');
  return base === '' ? null : base;
}

/** The base followed by `path` ("/auth/handoff/begin", …), or null without a base. */
export function currentSystemAddress(path: string, setting?: string): string | null {
  const base = currentSystemBase(setting);
  return base === null ? null : `${base}${path}`;
}
