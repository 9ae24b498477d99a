// The X-Client header: which shell and UI build is calling, for the back end's
// logs and version checks. Every part is reduced to a safe token so that no
// host answer can inject into a header value.
import { config } from '@/lib/core/config';
import { onAppInfo, type AppInfo } from '@/lib/host/bridge';

const PART_MAX = 40;

/** The part kept to A-Z, a-z, 0-9, ".", "_" and "-", cut to 40 characters; empty gives `fallback`. */
export function clientPart(value: unknown, fallback: string): string {
  const raw = typeof value === 'string' || typeof value === 'number' ? String(value) : '';
  const kept = raw.replace(/[^A-Za-z0-9._-]/g, '').slice(0, PART_MAX);
  return kept === '' ? fallback : kept;
}

type ShellInfo = Pick<AppInfo, 'shell_version' | 'os' | 'arch'>;

/** "desktop/<shell>+ui.<ui> (<os>-<arch>)"; before app_info answers the shell parts read "unknown". */
export function clientHeaderValue(info: Partial<ShellInfo> | null, uiVersion: string): string {
  const shell = clientPart(info?.shell_version, 'unknown');
  const os = clientPart(info?.os, 'unknown');
  const arch = clientPart(info?.arch, 'unknown');
  return `desktop/${shell}+ui.${clientPart(uiVersion, 'dev')} (${os}-${arch})`;
}

let shellInfo: ShellInfo | null = null;
let listening = false;

/** The header value for the next request. */
export function clientHeader(): string {
  if (!listening) {
    listening = true;
    onAppInfo((info) => {
      shellInfo = info;
    });
  }
  return clientHeaderValue(shellInfo, config.uiVersion);
}
