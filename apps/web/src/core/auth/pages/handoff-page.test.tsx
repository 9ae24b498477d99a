import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { useState, type ReactNode } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getHeldSession, resetHeldSession } from '@/core/session/held-session';
import { resetApiSession } from '@/lib/api/session-seam';
import { json } from '@/lib/api/testing/fetch-stub';
import { AuthTestProvider, type AuthValue } from '../auth-provider';
import { HANDOFF_ARRIVED_KEY, HANDOFF_STATE_KEY } from '../handoff';
import { resetIdentitySession } from '../identity-session';
import { HANDOFF } from '../strings';
import { installFakeIdentity, type FakeIdentity } from '../testing/fake-identity';
import { HandoffPage, resetHandoffPage } from './handoff-page';

const HERE = { id: '11111111-1111-4111-8111-111111111111', email: 'here@alnoor.example', password: 'pw-here-1' };
const ARRIVING = { id: '22222222-2222-4222-8222-222222222222', email: 'arriving@alnoor.example', password: 'pw-arriving-1' };
const HASH = 'ab12'.repeat(14);
const STATE = 'Zx9_'.repeat(8);
const LINK = `/auth/handoff#token_hash=${HASH}&type=magiclink&state=${STATE}&next=switch`;

let setAuth: (value: AuthValue) => void = () => {};

function auth(status: AuthValue['status'], user: AuthValue['user'] = null): AuthValue {
  return { status, user, signIn: async () => {}, signOut: async () => {} };
}

function Harness(props: { children: ReactNode }) {
  const [value, set] = useState<AuthValue>(auth('loading'));
  setAuth = set;
  return <AuthTestProvider value={value}>{props.children}</AuthTestProvider>;
}

function open(url: string) {
  const router = createMemoryRouter(
    [
      { path: '/auth/handoff', element: <HandoffPage /> },
      { path: '/switch', element: <p>switch page</p> },
      { path: '/signin', element: <p>sign-in page</p> },
      { path: '/', element: <p>home</p> },
    ],
    { initialEntries: [url] },
  );
  render(
    <Harness>
      <RouterProvider router={router} />
    </Harness>,
  );
  return router;
}

let identity: FakeIdentity;
const claims = () => identity.requests.filter((r) => r.path === '/v1/me/session/claim');

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  identity = installFakeIdentity([HERE, ARRIVING], (req) => (req.path === '/v1/me/session/claim' ? json(204) : json(404, {})), {
    [HASH]: ARRIVING,
  });
  sessionStorage.setItem(HANDOFF_STATE_KEY, JSON.stringify({ s: STATE, t: Date.now() - 5_000 }));
});

afterEach(async () => {
  cleanup();
  resetHandoffPage();
  await resetIdentitySession();
  resetApiSession();
  resetHeldSession();
  sessionStorage.clear();
  localStorage.clear();
  vi.unstubAllGlobals();
});

describe('HandoffPage', () => {
  it('waits for the auth status to settle before comparing users, and then keeps the other user', async () => {
    const router = open(LINK);
    await waitFor(() => expect(identity.identityCalls()).toContain('POST /auth/v1/verify'));
    // The fragment left the address bar; the stored state is used up.
    await waitFor(() => expect(router.state.location.hash).toBe(''));
    expect(sessionStorage.getItem(HANDOFF_STATE_KEY)).toBeNull();
    // Verified while the status is still loading: nothing is decided yet.
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 20));
    });
    expect(identity.identityCalls()).toEqual(['POST /auth/v1/verify']);
    expect(screen.getByRole('status').textContent).toBe(HANDOFF.signingIn);

    act(() => setAuth(auth('signed_in', { id: HERE.id, email: HERE.email })));
    expect(await screen.findByRole('heading', { name: HANDOFF.otherAccountTitle })).toBeTruthy();
    expect(screen.getByText(HERE.email)).toBeTruthy();
    // The arriving session is ended; the session here is untouched and nothing is claimed.
    await waitFor(() => expect(identity.identityCalls()).toContain('POST /auth/v1/logout?scope=local'));
    expect(identity.requests.find((r) => r.path === '/auth/v1/logout')?.headers.get('authorization')).toBe(`Bearer ${identity.tokenOf(1)}`);
    expect(getHeldSession()).toBeNull();
    expect(claims()).toEqual([]);
    expect(screen.getByRole('link', { name: HANDOFF.continueCurrent }).getAttribute('href')).toBe('/');
  });

  it('signs the arriving user in here once the status says nobody is, claims, and goes on to next', async () => {
    const router = open(LINK);
    await waitFor(() => expect(identity.identityCalls()).toContain('POST /auth/v1/verify'));
    act(() => setAuth(auth('signed_out')));
    await waitFor(() => expect(router.state.location.pathname).toBe('/switch'));
    expect(getHeldSession()).toContain(identity.tokenOf(1));
    expect(claims().map((r) => r.headers.get('authorization'))).toEqual([`Bearer ${identity.tokenOf(1)}`]);
    expect(Number(sessionStorage.getItem(HANDOFF_ARRIVED_KEY))).toBeGreaterThan(0);
  });

  it.each([
    ['opened in another window (no stored state)', () => sessionStorage.removeItem(HANDOFF_STATE_KEY)],
    ['older than 120 s', () => sessionStorage.setItem(HANDOFF_STATE_KEY, JSON.stringify({ s: STATE, t: Date.now() - 120_500 }))],
    ['for another state', () => sessionStorage.setItem(HANDOFF_STATE_KEY, JSON.stringify({ s: 'Q'.repeat(32), t: Date.now() }))],
  ])('refuses a link %s without asking the identity service', async (_label, arrange) => {
    arrange();
    open(LINK);
    act(() => setAuth(auth('signed_out')));
    expect(await screen.findByRole('heading', { name: HANDOFF.autoFailedTitle })).toBeTruthy();
    expect(screen.getByText(/لم يُفتح من هذه النافذة/)).toBeTruthy();
    expect(screen.getByRole('link', { name: HANDOFF.toSignIn }).getAttribute('href')).toBe('/signin');
    expect(identity.requests).toEqual([]);
  });
});
