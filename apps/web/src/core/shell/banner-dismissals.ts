// When each banner was dismissed, kept on this device. Storage that throws
// (private modes) is ignored: the banner then simply shows again.

export const BANNERS_STORAGE_KEY = 'qalamor.banners.v1';

type Dismissals = Record<string, number>;

function storage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

function read(): Dismissals {
  try {
    const text = storage()?.getItem(BANNERS_STORAGE_KEY);
    if (!text) return {};
    const value: unknown = JSON.parse(text);
    if (typeof value !== 'object' || value === null || Array.isArray(value)) return {};
    const out: Dismissals = {};
    for (const [key, at] of Object.entries(value)) {
      if (typeof at === 'number' && Number.isFinite(at)) out[key] = at;
    }
    return out;
  } catch {
    return {};
  }
}

function write(dismissals: Dismissals): void {
  try {
    storage()?.setItem(BANNERS_STORAGE_KEY, JSON.stringify(dismissals));
  } catch {
    // Not kept; the banner shows again next time.
  }
}

/** When the banner under `key` was last dismissed (ms), or null. */
export function bannerDismissedAt(key: string): number | null {
  return read()[key] ?? null;
}

export function dismissBanner(key: string, now: number = Date.now()): void {
  write({ ...read(), [key]: now });
}

export function clearBannerDismissal(key: string): void {
  const dismissals = read();
  if (!(key in dismissals)) return;
  delete dismissals[key];
  write(dismissals);
}

/** True while a dismissal made less than `forMs` ago is in force. */
export function isBannerDismissed(key: string, forMs: number, now: number = Date.now()): boolean {
  const at = bannerDismissedAt(key);
  return at !== null && now - at >= 0 && now - at < forMs;
}
