// Identity failures as the user reads them. The identity client's errors carry
// a message, often a machine code and a status; messages are matched without
// regard to case. Pure: no client, no network.
import { MAGIC_LINK_ERROR_AR, PASSWORD_CHANGE_ERROR_AR, SIGN_IN_ERROR_AR } from './strings';

interface Facts {
  code: string;
  status: number | undefined;
  message: string;
}

function factsOf(error: unknown): Facts {
  if (typeof error === 'string') return { code: '', status: undefined, message: error.toLowerCase() };
  if (typeof error !== 'object' || error === null) return { code: '', status: undefined, message: '' };
  const e = error as { code?: unknown; error_code?: unknown; status?: unknown; message?: unknown };
  const code = typeof e.code === 'string' ? e.code : typeof e.error_code === 'string' ? e.error_code : '';
  return {
    code,
    status: typeof e.status === 'number' ? e.status : undefined,
    message: typeof e.message === 'string' ? e.message.toLowerCase() : '',
  };
}

const RATE_LIMIT_CODES = new Set(['over_request_rate_limit', 'over_email_send_rate_limit', 'over_sms_send_rate_limit']);

export type IdentityFailure =
  'wrong_credentials' | 'not_confirmed' | 'same_password' | 'weak_password' | 'rate_limited' | 'network' | 'other';

/** Which case of the failure table an identity error is, in the table's order. */
export function classifyIdentityError(error: unknown): IdentityFailure {
  const f = factsOf(error);
  if (f.code === 'invalid_credentials' || f.message.includes('invalid login')) return 'wrong_credentials';
  if (f.code === 'email_not_confirmed' || f.message.includes('not confirmed')) return 'not_confirmed';
  if (f.code === 'same_password' || f.message.includes('different from the old')) return 'same_password';
  if (f.code === 'weak_password' || f.message.includes('password should') || f.message.includes('weak')) return 'weak_password';
  // A bare "rate" would also catch words such as "generate" or "separate".
  if (RATE_LIMIT_CODES.has(f.code) || f.status === 429 || f.message.includes('rate limit')) return 'rate_limited';
  // The client reports a request that got no answer with status 0; WebKit's
  // text for it ("Load failed") names neither fetch nor network.
  if (f.message.includes('fetch') || f.message.includes('network') || f.status === 0) return 'network';
  return 'other';
}

export function signInErrorText(error: unknown): string {
  switch (classifyIdentityError(error)) {
    case 'wrong_credentials':
      return SIGN_IN_ERROR_AR.wrongCredentials;
    case 'not_confirmed':
      return SIGN_IN_ERROR_AR.notConfirmed;
    case 'rate_limited':
      return SIGN_IN_ERROR_AR.rateLimited;
    case 'network':
      return SIGN_IN_ERROR_AR.network;
    default:
      return SIGN_IN_ERROR_AR.other;
  }
}

export function passwordChangeErrorText(error: unknown): string {
  switch (classifyIdentityError(error)) {
    case 'wrong_credentials':
      return PASSWORD_CHANGE_ERROR_AR.wrongCurrent;
    case 'same_password':
      return PASSWORD_CHANGE_ERROR_AR.samePassword;
    case 'weak_password':
      return PASSWORD_CHANGE_ERROR_AR.weakPassword;
    case 'rate_limited':
      return PASSWORD_CHANGE_ERROR_AR.rateLimited;
    case 'network':
      return PASSWORD_CHANGE_ERROR_AR.network;
    default:
      return PASSWORD_CHANGE_ERROR_AR.other;
  }
}

export function magicLinkErrorText(error: unknown): string {
  return classifyIdentityError(error) === 'network' ? MAGIC_LINK_ERROR_AR.network : MAGIC_LINK_ERROR_AR.expired;
}
