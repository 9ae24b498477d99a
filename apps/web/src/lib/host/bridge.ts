// The one seam between the UI and the desktop host. Outside the host the
// global is missing and every call rejects with DesktopBridgeError, so the
// same UI runs in a plain browser and can tell where it is.

/** What the host injects on the window before any page script runs. */
export interface HostBridge {
  invoke(cmd: string, args?: object): Promise<unknown>;
}

declare global {
  interface Window {
    __QALAMOR_BRIDGE__?: HostBridge;
  }
}

/** Answer of `app_info`: which shell the UI runs in. */
export interface AppInfo {
  shell_version: string;
  shell_level: number;
  os: string;
  arch: string;
  bundle: string;
  debug: boolean;
}

export class DesktopBridgeError extends Error {
  readonly cmd: string;

  constructor(cmd: string) {
    super(`desktop bridge unavailable (${cmd})`);
    this.name = 'DesktopBridgeError';
    this.cmd = cmd;
  }
}

function hostBridge(): HostBridge | undefined {
  if (typeof window === 'undefined') return undefined;
  const bridge: unknown = window.__QALAMOR_BRIDGE__;
  if (typeof bridge !== 'object' || bridge === null) return undefined;
  return typeof (bridge as HostBridge).invoke === 'function' ? (bridge as HostBridge) : undefined;
}

export function isDesktop(): boolean {
  return hostBridge() !== undefined;
}

/**
 * Runs a host command. Resolves with its JSON result; rejects with the host's
 * error value as it came (a text, or an object with `code` and `detail`), or
 * with DesktopBridgeError when there is no host.
 */
export function invoke<T = unknown>(cmd: string, args?: object): Promise<T> {
  const bridge = hostBridge();
  if (!bridge) return Promise.reject(new DesktopBridgeError(cmd));
  try {
    return Promise.resolve(bridge.invoke(cmd, args)) as Promise<T>;
  } catch (e) {
    // A host that throws instead of rejecting still gives the caller a rejection.
    return Promise.reject(e);
  }
}

type AppInfoListener = (info: AppInfo) => void;

let appInfoRequest: Promise<AppInfo> | null = null;
let appInfoAnswer: AppInfo | null = null;
const appInfoListeners = new Set<AppInfoListener>();

function tell(listener: AppInfoListener, info: AppInfo): void {
  try {
    listener(info);
  } catch (e) {
    console.error('app_info listener failed', e);
  }
}

/** The host's `app_info`, asked once; a failed answer is asked again next time. */
export function appInfo(): Promise<AppInfo> {
  if (appInfoRequest) return appInfoRequest;
  const request: Promise<AppInfo> = invoke<AppInfo>('app_info').then(
    (info) => {
      // An answer that arrives after resetBridge belongs to a dropped request.
      if (appInfoRequest === request) {
        appInfoAnswer = info;
        for (const listener of [...appInfoListeners]) tell(listener, info);
      }
      return info;
    },
    (error: unknown) => {
      if (appInfoRequest === request) appInfoRequest = null;
      throw error;
    },
  );
  appInfoRequest = request;
  return request;
}

/**
 * Hands the first successful `app_info` answer to `listener` (at once when it
 * is already known). The API client uses this for its client header.
 * Returns a function that removes the listener.
 */
export function onAppInfo(listener: AppInfoListener): () => void {
  appInfoListeners.add(listener);
  if (appInfoAnswer) tell(listener, appInfoAnswer);
  return () => {
    appInfoListeners.delete(listener);
  };
}

/** Forgets the cached `app_info`, so the next call asks the host again. */
export function resetBridge(): void {
  appInfoRequest = null;
  appInfoAnswer = null;
}
