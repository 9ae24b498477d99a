// Turns the repository's build settings into the UI's build-time configuration.
// Pure: the caller reads the file and the environment and passes them in.

export type BuildTarget = 'desktop' | 'web';

export interface UiBuildConfig {
  apiUrl: string;
  desktop: boolean;
  uiVersion: string;
  supabaseUrl: string;
  supabaseAnonKey: string;
  downloadPage: string;
  supportWhatsapp: string;
  currentSystemUrl: string;
  publicWebUrl: string;
}

export type Result<T> = { ok: true; value: T } | { ok: false; error: string };

export const DEFAULT_API_URL = 'http://127.0.0.1:8787';
/** Where customers open shared documents when the settings name no address: the local web UI. */
export const DEFAULT_PUBLIC_WEB_URL = 'http://127.0.0.1:5173';

const PUBLISHABLE_KEY = /^[A-Za-z0-9_]{46}$/;

export function parseTarget(value: string | undefined): Result<BuildTarget> {
  if (value === undefined || value === '' || value === 'desktop') return { ok: true, value: 'desktop' };
  if (value === 'web') return { ok: true, value: 'web' };
  return { ok: false, error: `QALAMOR_TARGET must be "desktop" or "web", got ${JSON.stringify(value)}` };
}

function text(settings: Record<string, unknown>, key: string): Result<string> {
  const value = settings[key];
  if (typeof value !== 'string') return { ok: false, error: `"${key}" must be a string` };
  return { ok: true, value };
}

export function uiBuildConfig(settingsJson: string, target: BuildTarget): Result<UiBuildConfig> {
  let settings: unknown;
  try {
    settings = JSON.parse(settingsJson);
  } catch (e) {
    return { ok: false, error: `not valid JSON (${(e as Error).message})` };
  }
  if (typeof settings !== 'object' || settings === null || Array.isArray(settings)) {
    return { ok: false, error: 'must hold a JSON object' };
  }
  const record = settings as Record<string, unknown>;

  const api = text(record, 'api_base_url');
  if (!api.ok) return api;
  const version = text(record, 'ui_version');
  if (!version.ok) return version;
  if (version.value === '') return { ok: false, error: '"ui_version" must not be empty' };
  const identityUrl = text(record, 'identity_url');
  if (!identityUrl.ok) return identityUrl;
  const key = text(record, 'identity_publishable_key');
  if (!key.ok) return key;
  if (!PUBLISHABLE_KEY.test(key.value)) {
    return {
      ok: false,
      error: `"identity_publishable_key" must be 46 characters of A-Z, a-z, 0-9 and _ (got ${key.value.length} characters)`,
    };
  }

  const download = text(record, 'download_page');
  if (!download.ok) return download;
  if (!/^https:\/\/[^\s/]+/.test(download.value)) {
    return { ok: false, error: '"download_page" must be an https address' };
  }
  const whatsapp = text(record, 'support_whatsapp');
  if (!whatsapp.ok) return whatsapp;
  if (!/^\d{6,15}$/.test(whatsapp.value)) return { ok: false, error: '"support_whatsapp" must be 6 to 15 digits' };

  // The previous web application that hand-offs and "open the current system" go to.
  // Empty means there is none to go to; those offers are then left out.
  const current = text(record, 'current_system_url');
  if (!current.ok) return current;
  const currentUrl = current.value.replace(/\/+$/, '');
  if (currentUrl !== '' && !/^https?:\/\/[^\s/?#]+(\/[^\s?#]*)?$/.test(currentUrl)) {
    return { ok: false, error: '"current_system_url" must be an http(s) address without query or fragment' };
  }

  // The web address customers open shared invoices and quotes at: the desktop's
  // own origin cannot be reached from a customer's browser.
  const publicValue = record.public_web_url;
  if (publicValue !== undefined && typeof publicValue !== 'string') {
    return { ok: false, error: '"public_web_url" must be a string' };
  }
  const publicUrl = (publicValue ?? '').replace(/\/+$/, '');
  if (publicUrl !== '' && !/^https?:\/\/[^\s/?#]+(\/[^\s?#]*)?$/.test(publicUrl)) {
    return { ok: false, error: '"public_web_url" must be an http(s) address without query or fragment' };
  }

  const trimmed = api.value.replace(/\/+$/, '');
  return {
    ok: true,
    value: {
      apiUrl: trimmed === '' ? DEFAULT_API_URL : trimmed,
      desktop: target === 'desktop',
      uiVersion: version.value,
      supabaseUrl: identityUrl.value,
      supabaseAnonKey: key.value,
      downloadPage: download.value,
      supportWhatsapp: whatsapp.value,
      currentSystemUrl: currentUrl,
      publicWebUrl: publicUrl === '' ? DEFAULT_PUBLIC_WEB_URL : publicUrl,
    },
  };
}
