import { describe, expect, it } from 'vitest';
import { AuthApiError, AuthRetryableFetchError, AuthWeakPasswordError } from '@supabase/supabase-js';
import { classifyIdentityError, magicLinkErrorText, passwordChangeErrorText, signInErrorText } from './identity-errors';
import { MAGIC_LINK_ERROR_AR as ML, PASSWORD_CHANGE_ERROR_AR as PC, SIGN_IN_ERROR_AR as SI } from './strings';

const api = (message: string, status: number, code?: string) => new AuthApiError(message, status, code);

describe('identity failure texts', () => {
  it.each([
    ['invalid_credentials code', api('whatever', 400, 'invalid_credentials'), SI.wrongCredentials, PC.wrongCurrent],
    ['"Invalid login" message', api('Invalid login credentials', 400), SI.wrongCredentials, PC.wrongCurrent],
    ['email_not_confirmed code', api('x', 400, 'email_not_confirmed'), SI.notConfirmed, PC.other],
    ['"not confirmed" message', api('Email not confirmed', 400), SI.notConfirmed, PC.other],
    ['same_password code', api('x', 422, 'same_password'), SI.other, PC.samePassword],
    // It also says "password should", which is the weak-password rule's text: the earlier row wins.
    ['"different from the old"', api('New password should be different from the old password.', 422), SI.other, PC.samePassword],
    ['weak_password code', new AuthWeakPasswordError('x', 422, ['length']), SI.other, PC.weakPassword],
    ['"Password should" message', api('Password should be at least 8 characters', 422), SI.other, PC.weakPassword],
    ['"weak" message', api('That password is too weak', 422), SI.other, PC.weakPassword],
    ['status 429', api('Too many sign-in attempts, try again later', 429, 'over_request_rate_limit'), SI.rateLimited, PC.rateLimited],
    ['a rate-limit code alone', api('x', 400, 'over_email_send_rate_limit'), SI.rateLimited, PC.rateLimited],
    ['"rate limit" message', api('Email rate limit exceeded', 400), SI.rateLimited, PC.rateLimited],
    // "rate" inside another word is no rate limit.
    ['"generate" in a message', api('Could not generate a session token', 500), SI.other, PC.other],
    ['"separate" in a message', api('Use a separate device', 400), SI.other, PC.other],
    ['"Failed to fetch"', new AuthRetryableFetchError('Failed to fetch', 0), SI.network, PC.network],
    ['"NetworkError"', new TypeError('NetworkError when attempting to fetch resource.'), SI.network, PC.network],
    // WebKit's text for a request that got no answer.
    ['"Load failed" with status 0', new AuthRetryableFetchError('Load failed', 0), SI.network, PC.network],
    ['an unknown failure', api('Database error', 500, 'unexpected_failure'), SI.other, PC.other],
    ['not an error at all', undefined, SI.other, PC.other],
  ])('%s', (_label, error, signIn, passwordChange) => {
    expect(signInErrorText(error)).toBe(signIn);
    expect(passwordChangeErrorText(error)).toBe(passwordChange);
  });

  it('matches messages without regard to case', () => {
    expect(classifyIdentityError(new Error('INVALID LOGIN CREDENTIALS'))).toBe('wrong_credentials');
    expect(classifyIdentityError('Rate Limit reached')).toBe('rate_limited');
  });

  it.each([
    [new AuthRetryableFetchError('Failed to fetch', 0), ML.network],
    [api('Email link is invalid or has expired', 403, 'otp_expired'), ML.expired],
    [new Error('anything'), ML.expired],
  ])('magic link failure %#', (error, want) => {
    expect(magicLinkErrorText(error)).toBe(want);
  });
});
