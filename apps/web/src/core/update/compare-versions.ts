const FULL_VERSION = /^v?(\d{1,9})\.(\d{1,9})\.(\d{1,9})(?:[-+][0-9A-Za-z.+-]*)?$/;

function parts(version: unknown): [number, number, number] | null {
  if (typeof version !== 'string') return null;
  const m = FULL_VERSION.exec(version.trim());
  return m ? [Number(m[1]), Number(m[2]), Number(m[3])] : null;
}

/**
 * Orders two full versions (major.minor.patch, an optional "v" before and
 * pre-release or build parts after, which do not count): 1 when `a` is newer,
 * -1 when older, 0 when equal or when either is not a full version.
 */
export function compareVersions(a: string, b: string): -1 | 0 | 1 {
  const x = parts(a);
  const y = parts(b);
  if (!x || !y) return 0;
  for (let i = 0; i < 3; i++) {
    const d = x[i]! - y[i]!;
    if (d !== 0) return d > 0 ? 1 : -1;
  }
  return 0;
}
