// The host's self-update commands. Every failure becomes a ShellUpdateError;
// outside the host that is "unavailable", which callers keep quiet about.
import { DesktopBridgeError, invoke } from './bridge';

export type ShellUpdateCode = 'check_failed' | 'no_update' | 'install_failed' | 'unavailable';

const CODES: ReadonlySet<string> = new Set<ShellUpdateCode>(['check_failed', 'no_update', 'install_failed', 'unavailable']);

export class ShellUpdateError extends Error {
  readonly code: ShellUpdateCode;
  readonly detail: string;

  constructor(code: ShellUpdateCode, detail = '') {
    super(detail === '' ? code : `${code}: ${detail}`);
    this.name = 'ShellUpdateError';
    this.code = code;
    this.detail = detail;
  }
}

/** A release newer than this shell. */
export interface UpdateOffer {
  version: string;
  notes: string;
}

function isCode(value: unknown): value is ShellUpdateCode {
  return typeof value === 'string' && CODES.has(value);
}

export function toShellUpdateError(e: unknown, fallback: ShellUpdateCode): ShellUpdateError {
  if (e instanceof ShellUpdateError) return e;
  if (e instanceof DesktopBridgeError) return new ShellUpdateError('unavailable');
  if (typeof e === 'string') {
    let parsed: unknown;
    try {
      parsed = JSON.parse(e);
    } catch {
      return new ShellUpdateError(fallback, e);
    }
    return typeof parsed === 'object' && parsed !== null ? toShellUpdateError(parsed, fallback) : new ShellUpdateError(fallback, e);
  }
  if (typeof e === 'object' && e !== null) {
    const { code, detail, message } = e as { code?: unknown; detail?: unknown; message?: unknown };
    const text = typeof detail === 'string' ? detail : typeof message === 'string' ? message : '';
    return new ShellUpdateError(isCode(code) ? code : fallback, text);
  }
  return new ShellUpdateError(fallback, e === undefined || e === null ? '' : String(e));
}

/** Asks the host whether a newer release exists; null when there is none. */
export async function checkForUpdate(): Promise<UpdateOffer | null> {
  let answer: unknown;
  try {
    answer = await invoke('update_check');
  } catch (e) {
    throw toShellUpdateError(e, 'check_failed');
  }
  if (typeof answer !== 'object' || answer === null || Array.isArray(answer)) return null;
  const { version, notes } = answer as { version?: unknown; notes?: unknown };
  const trimmed = typeof version === 'string' ? version.trim() : '';
  if (trimmed === '') return null;
  return { version: trimmed, notes: typeof notes === 'string' ? notes : '' };
}

/** Installs the update found by the last check; on success the program restarts. */
export async function installUpdate(): Promise<void> {
  try {
    await invoke('update_install');
  } catch (e) {
    throw toShellUpdateError(e, 'install_failed');
  }
}
