// The sign-in page, the session claim and the forced sign-out, with the real
// identity client library talking to a stand-in identity service and back end.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AuthSlot } from '@/app/auth-slot';
import { APP_ROUTES } from '@/app/routing/routes';
import { resetModuleCache } from '@/core/routing/module-cache';
import { resetSessionAccount } from '@/core/session/account';
import { getAuthState, resetAuthState } from '@/core/session/auth-state';
import { draftKey, resetDrafts, writeDraft } from '@/core/session/drafts';
import { getHeldSession, resetHeldSession } from '@/core/session/held-session';
import { SESSION_REPLACED_KEY } from '@/lib/api/request';
import { currentSignIn, lastSignInFinish, resetApiSession } from '@/lib/api/session-seam';
import { deferred, json, type SeenRequest } from '@/lib/api/testing/fetch-stub';
import { DEVICE_ID_KEY } from '@/core/auth/device-identity';
import { resetIdentitySession } from '@/core/auth/identity-session';
import { SIGN_IN, SIGN_IN_ERROR_AR } from '@/core/auth/strings';
import { installFakeIdentity, type BackEndHandler } from '@/core/auth/testing/fake-identity';

const COMPANY = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';
const OWNER = { id: '479917a1-d90d-4c13-858a-f07175e91295', email: 'owner@alnoor.example', password: 'correct-horse-1' };
const REPLACED_AR = 'سُجّل الدخول بحسابك من جهاز آخر، فانتهت الجلسة على هذا الجهاز.';

const ME = {
  user: { email: OWNER.email, full_name: 'سامر' },
  companies: [{ id: COMPANY, name: 'Alnoor', name_ar: 'شركة النور', role: 'owner', v2: { enabled: true, can_switch: false } }],
};

/** The back end: the account, and the claim (held until the test lets it go when `claim` is given). */
function backEnd(options: { claim?: Promise<void>; me?: () => Response } = {}): BackEndHandler {
  return async (req: SeenRequest) => {
    if (req.method === 'POST' && req.path === '/v1/me/session/claim') {
      await options.claim;
      return json(204);
    }
    if (req.method === 'GET' && req.path === '/v1/me') return options.me ? options.me() : json(200, ME);
    return json(404, { code: 'not_found' });
  };
}

let queryClient: QueryClient;

function open(url: string) {
  const router = createMemoryRouter(APP_ROUTES, { initialEntries: [url] });
  render(
    <QueryClientProvider client={queryClient}>
      <AuthSlot>
        <RouterProvider router={router} />
      </AuthSlot>
    </QueryClientProvider>,
  );
  return { router, where: () => router.state.location.pathname + router.state.location.search };
}

async function fillAndSubmit(email: string, password: string) {
  const emailField = await screen.findByLabelText(SIGN_IN.email);
  fireEvent.change(emailField, { target: { value: email } });
  fireEvent.change(screen.getByLabelText(SIGN_IN.password), { target: { value: password } });
  fireEvent.click(screen.getByRole('button', { name: SIGN_IN.submit }));
}

beforeEach(() => {
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(async () => {
  cleanup();
  await resetIdentitySession();
  resetApiSession();
  resetHeldSession();
  resetAuthState();
  resetSessionAccount();
  resetDrafts();
  resetModuleCache();
  localStorage.clear();
  sessionStorage.clear();
  vi.unstubAllGlobals();
});

describe('signing in', () => {
  it('signs in with the trimmed e-mail, then claims the session while the sign-in counts as in progress', async () => {
    const claim = deferred<void>();
    const identity = installFakeIdentity([OWNER], backEnd({ claim: claim.promise }));
    const { where } = open(`/signin?next=${encodeURIComponent(`/c/${COMPANY}/invoices`)}`);
    await fillAndSubmit(`  ${OWNER.email} `, OWNER.password);

    await waitFor(() => expect(identity.requests.some((r) => r.path === '/v1/me/session/claim')).toBe(true));
    expect(identity.identityCalls()[0]).toBe('POST /auth/v1/token?grant_type=password');
    expect(identity.bodyOf(identity.requests[0]!)).toMatchObject({ email: OWNER.email, password: OWNER.password });
    const sent = identity.requests.find((r) => r.path === '/v1/me/session/claim')!;
    expect(sent.headers.get('authorization')).toBe(`Bearer ${identity.tokenOf(1)}`);
    expect(identity.bodyOf(sent)).toEqual({
      device_id: localStorage.getItem(DEVICE_ID_KEY),
      platform: 'web',
      device_name: expect.any(String),
    });
    expect(localStorage.getItem(DEVICE_ID_KEY)).toMatch(/^[0-9a-f-]{36}$/);
    // Until the claim is answered, a replaced-session answer would wait for this sign-in.
    expect(currentSignIn()).not.toBeNull();
    expect(lastSignInFinish()).toBe(Number.NEGATIVE_INFINITY);

    claim.resolve();
    await waitFor(() => expect(currentSignIn()).toBeNull());
    expect(lastSignInFinish()).toBeGreaterThan(0);
    await waitFor(() => expect(where()).toBe(`/c/${COMPANY}/invoices`));
    expect(getAuthState()).toEqual({ status: 'signed_in', userId: OWNER.id });
    // The session lives in memory only (no host here), never in browser storage.
    expect(getHeldSession()).toContain(identity.tokenOf(1));
    expect(Object.keys(localStorage).filter((k) => k.includes('auth'))).toEqual([]);
  });

  it('shows the wrong-credentials text, clears and focuses the password, and claims nothing', async () => {
    const identity = installFakeIdentity([OWNER], backEnd());
    open('/signin');
    await fillAndSubmit(OWNER.email, 'wrong-password');
    expect(await screen.findByRole('alert')).toHaveProperty('textContent', SIGN_IN_ERROR_AR.wrongCredentials);
    const password = screen.getByLabelText(SIGN_IN.password) as HTMLInputElement;
    expect(password.value).toBe('');
    expect(document.activeElement).toBe(password);
    expect(identity.requests.filter((r) => r.path.startsWith('/v1/'))).toEqual([]);
    expect(getAuthState().status).toBe('signed_out');
  });

  it('checks the fields before sending anything, with errors after leaving a field or on submit', async () => {
    const identity = installFakeIdentity([OWNER], backEnd());
    open('/signin');
    const email = await screen.findByLabelText(SIGN_IN.email);
    expect(email.getAttribute('placeholder')).toBe('name@example.com');
    expect(email.getAttribute('dir')).toBe('ltr');
    fireEvent.change(email, { target: { value: 'owner@alnoor' } });
    expect(screen.queryByText(/اكتب بريداً/)).toBeNull();
    fireEvent.blur(email);
    expect(
      screen.getByText((_, el) => el?.tagName === 'P' && el.textContent === `${SIGN_IN.emailInvalidBefore}name@example.com`),
    ).toBeTruthy();

    fireEvent.change(email, { target: { value: '' } });
    fireEvent.click(screen.getByRole('button', { name: SIGN_IN.submit }));
    expect(screen.getByText(SIGN_IN.emailRequired)).toBeTruthy();
    expect(screen.getByText(SIGN_IN.passwordRequired)).toBeTruthy();
    expect(identity.requests).toEqual([]);

    const password = screen.getByLabelText(SIGN_IN.password) as HTMLInputElement;
    expect(password.type).toBe('password');
    fireEvent.click(screen.getByRole('button', { name: SIGN_IN.showPassword }));
    expect(password.type).toBe('text');
    fireEvent.click(screen.getByRole('button', { name: SIGN_IN.hidePassword }));
    expect(password.type).toBe('password');
    expect(screen.getByRole('link', { name: SIGN_IN.forgot }).getAttribute('href')).toBe('/forgot-password');
    expect(screen.getByRole('link', { name: SIGN_IN.register }).getAttribute('href')).toBe('/register');
  });

  it('ignores a second press while a sign-in runs', async () => {
    const claim = deferred<void>();
    const identity = installFakeIdentity([OWNER], backEnd({ claim: claim.promise }));
    open('/signin');
    await fillAndSubmit(OWNER.email, OWNER.password);
    fireEvent.click(screen.getByRole('button', { name: new RegExp(`${SIGN_IN.submit}|${SIGN_IN.submitting}`) }));
    claim.resolve();
    await waitFor(() => expect(getAuthState().status).toBe('signed_in'));
    expect(identity.identityCalls().filter((c) => c.includes('grant_type=password'))).toHaveLength(1);
  });
});

describe('a session replaced elsewhere', () => {
  it('signs out forced, keeps the drafts, and shows the reason on the sign-in page once', async () => {
    let replaced = false;
    const identity = installFakeIdentity(
      [OWNER],
      backEnd({
        me: () => (replaced ? json(401, { title: 'session replaced', code: 'session_replaced', detail_ar: REPLACED_AR }) : json(200, ME)),
      }),
    );
    const { where } = open(`/c/${COMPANY}/dashboard`);
    await fillAndSubmit(OWNER.email, OWNER.password);
    await waitFor(() => expect(where()).toBe(`/c/${COMPANY}/dashboard`));
    expect(writeDraft('invoice', COMPANY, '{"lines":[]}')).toBe(true);

    replaced = true;
    await act(async () => {
      await queryClient.refetchQueries({ queryKey: ['me'] }).catch(() => undefined);
    });

    await waitFor(() => expect(where()).toBe(`/signin?next=${encodeURIComponent(`/c/${COMPANY}/dashboard`)}`));
    expect(await screen.findByRole('status')).toHaveProperty('textContent', REPLACED_AR);
    expect(sessionStorage.getItem(SESSION_REPLACED_KEY)).toBeNull();
    expect(identity.identityCalls()).toContain('POST /auth/v1/logout?scope=local');
    expect(getHeldSession()).toBeNull();
    expect(getAuthState().status).toBe('signed_out');
    // Forced: the same user finds the draft after signing in again.
    expect(localStorage.getItem(draftKey('invoice', COMPANY))).toBe('{"lines":[]}');
    // A replaced session is not refreshed: the back end said who is signed in now.
    expect(identity.identityCalls().filter((c) => c.includes('refresh_token'))).toEqual([]);
  });
});
