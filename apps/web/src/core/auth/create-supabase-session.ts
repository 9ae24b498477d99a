// Makes an identity-session client. Kept in a module of its own so that the
// identity library loads only when a client is first needed.
import { AuthClient, type GoTrueClient, type SupportedStorage } from '@supabase/supabase-js';

export interface SupabaseSessionOptions {
  /** Base URL of the identity service; the endpoint is this followed by "auth/v1". */
  url: string;
  /** The publishable key, sent as `apikey` and as the bearer of identity calls. */
  publishableKey: string;
  storageKey: string;
  /** Where a persisting client keeps the session; a non-persisting one keeps it in memory. */
  storage?: SupportedStorage;
  persist: boolean;
}

export type IdentityClient = GoTrueClient;

export function identityEndpoint(url: string): string {
  return `${url.replace(/\/+$/, '')}/auth/v1`;
}

export function createSupabaseSession(options: SupabaseSessionOptions): IdentityClient {
  return new AuthClient({
    url: identityEndpoint(options.url),
    headers: { Authorization: `Bearer ${options.publishableKey}`, apikey: options.publishableKey },
    storageKey: options.storageKey,
    storage: options.persist ? options.storage : undefined,
    persistSession: options.persist,
    // Only the page's own client keeps its token fresh; the short-lived
    // second clients sign in once and are dropped.
    autoRefreshToken: options.persist,
    detectSessionInUrl: false,
    flowType: 'implicit',
  });
}
