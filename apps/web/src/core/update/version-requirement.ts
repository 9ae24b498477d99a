// Whether the back end still supports this shell, from its app configuration
// (GET /v1/meta/app-config: desktop[os] = {min_shell_version, download_url}).
import { useEffect, useMemo, useState } from 'react';
import { appInfo, type AppInfo } from '@/lib/host/bridge';
import { compareVersions } from './compare-versions';
import { downloadPage, httpsUrl } from './download-page';

/** The operating systems whose shells the back end can hold to a minimum version. */
export const DESKTOP_OSES: ReadonlySet<string> = new Set(['windows', 'macos', 'linux']);

export interface DesktopPolicy {
  min_shell_version: string;
  download_url: string | null;
}

export interface VersionRequirement {
  required: boolean;
  /** This shell's version, when known. */
  current: string | null;
  /** The lowest version the back end accepts, when it names one. */
  minimum: string | null;
  /** An https page to download from: the back end's, else the default download page. */
  downloadUrl: string;
}

function record(value: unknown): Record<string, unknown> | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
}

/** The desktop policy for `os` in an app configuration, or null. */
export function desktopPolicyOf(appConfig: unknown, os: string | null | undefined): DesktopPolicy | null {
  if (!os || !DESKTOP_OSES.has(os)) return null;
  const entry = record(record(record(appConfig)?.desktop)?.[os]);
  if (!entry || typeof entry.min_shell_version !== 'string') return null;
  return {
    min_shell_version: entry.min_shell_version,
    download_url: typeof entry.download_url === 'string' ? entry.download_url : null,
  };
}

export function versionRequirement(
  appConfig: unknown,
  info: Pick<AppInfo, 'os' | 'shell_version'> | null,
  fallbackPage: string = downloadPage(),
): VersionRequirement {
  const current = info && typeof info.shell_version === 'string' && info.shell_version !== '' ? info.shell_version : null;
  const policy = desktopPolicyOf(appConfig, info?.os);
  const downloadUrl = httpsUrl(policy?.download_url) ?? fallbackPage;
  if (!policy) return { required: false, current, minimum: null, downloadUrl };
  const minimum = policy.min_shell_version.trim() || null;
  const required = minimum !== null && current !== null && compareVersions(minimum, current) > 0;
  return { required, current, minimum, downloadUrl };
}

/**
 * The requirement for the fetched app configuration (undefined while it
 * loads). The shell's app_info is asked once; outside the host nothing is
 * required.
 */
export function useVersionRequirement(appConfig: unknown): VersionRequirement {
  const [info, setInfo] = useState<AppInfo | null>(null);
  useEffect(() => {
    let live = true;
    appInfo().then(
      (answer) => {
        if (live) setInfo(answer);
      },
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  return useMemo(() => versionRequirement(appConfig, info), [appConfig, info]);
}
