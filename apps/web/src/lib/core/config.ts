// Build-time configuration: fixed when the UI is built, read-only at run time.

export interface AppConfig {
  /** Base URL of the back-end API, without trailing slashes. */
  readonly apiUrl: string;
  /** True in the build that the desktop host embeds. */
  readonly desktop: boolean;
  /** Dotted date version of this UI build, e.g. "20261128.1.0". */
  readonly uiVersion: string;
  /** Base URL of the identity service; the session client appends "auth/v1". */
  readonly supabaseUrl: string;
  /** Publishable client key of the identity service. */
  readonly supabaseAnonKey: string;
  /** The product's download page (https), offered when an update cannot install. */
  readonly downloadPage: string;
  /** Support WhatsApp number (digits) used when the back end's app configuration has none. */
  readonly supportWhatsapp: string;
  /** Base URL of the previous web application (hand-offs, "open the current system"); empty when there is none. */
  readonly currentSystemUrl: string;
  /** The web address (no trailing slash) where customers open shared documents (`/view/invoice/<uuid>`). */
  readonly publicWebUrl: string;
}

declare const __QALAMOR_CONFIG__: AppConfig;

export const config: Readonly<AppConfig> = Object.freeze({
  apiUrl: __QALAMOR_CONFIG__.apiUrl,
  desktop: __QALAMOR_CONFIG__.desktop,
  uiVersion: __QALAMOR_CONFIG__.uiVersion,
  supabaseUrl: __QALAMOR_CONFIG__.supabaseUrl,
  supabaseAnonKey: __QALAMOR_CONFIG__.supabaseAnonKey,
  downloadPage: __QALAMOR_CONFIG__.downloadPage,
  supportWhatsapp: __QALAMOR_CONFIG__.supportWhatsapp,
  currentSystemUrl: __QALAMOR_CONFIG__.currentSystemUrl,
  // Builds made before this setting existed carry none: the share link then has no address.
  publicWebUrl: __QALAMOR_CONFIG__.publicWebUrl ?? '',
});
