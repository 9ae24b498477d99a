// The account loader and the new-system steps of the company guard, with the
// back end behind the global fetch.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AuthTestProvider } from '@/core/auth/auth-provider';
import { HANDOFF_ARRIVED_KEY } from '@/core/auth/handoff';
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { NOT_ENABLED } from '@/core/new-system/strings';
import { resetModuleCache } from '@/core/routing/module-cache';
import { resetSessionAccount } from '@/core/session/account';
import { resetAuthState, setAuthState } from '@/core/session/auth-state';
import { json, stubFetch, type SeenRequest } from '@/lib/api/testing/fetch-stub';
import { getV2Lock, inV2Grace, recordV2Lock, resetV2Locks } from '@/lib/api/v2-lock';
import { APP_ROUTES } from './routes';

// The repository's settings name no current system; these cases need one.
vi.mock('@/lib/core/config', async (importOriginal) => {
  const actual = await importOriginal<typeof import('@/lib/core/config')>();
  return { ...actual, config: Object.freeze({ ...actual.config, currentSystemUrl: 'http://127.0.0.1:8787' }) };
});

const COMPANY = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';

type V2 = { enabled: boolean; can_switch: boolean } | null;

function me(v2: V2, role = 'owner') {
  return { user: { email: 'owner@alnoor.example' }, companies: [{ id: COMPANY, name: 'Alnoor', role, v2 }] };
}

// The first page of a run loads the shell's modules: allow for a slow machine.
const page = (name: string) => screen.findByText((_, el) => el?.getAttribute('data-page') === name, undefined, { timeout: 5_000 });

let queryClient: QueryClient;
const signOut = vi.fn(async () => {});

function open(url: string) {
  const router = createMemoryRouter(APP_ROUTES, { initialEntries: [url] });
  render(
    <QueryClientProvider client={queryClient}>
      <AuthTestProvider value={{ status: 'signed_in', user: null, signIn: async () => {}, signOut }}>
        <RouterProvider router={router} />
      </AuthTestProvider>
    </QueryClientProvider>,
  );
  return router;
}

/** Answers `/v1/me` with the next of `answers` (the last one repeats), and the new-system calls. */
function backEnd(answers: Array<() => Response>, extra: (req: SeenRequest) => Response | undefined = () => undefined) {
  let meCalls = 0;
  const seen = stubFetch((req) => {
    if (req.path === '/v1/me') return answers[Math.min(meCalls++, answers.length - 1)]!();
    return extra(req) ?? json(404, { code: 'not_found' });
  });
  return { seen, meCalls: () => meCalls };
}

beforeEach(() => {
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  setAuthState({ status: 'signed_in', userId: 'u1' });
});

afterEach(() => {
  cleanup();
  resetAuthState();
  resetSessionAccount();
  resetModuleCache();
  resetV2Locks();
  clearToasts();
  localStorage.clear();
  sessionStorage.clear();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('account loader', () => {
  it('keeps a company’s known state when a later answer does not know it', async () => {
    const { meCalls } = backEnd([() => json(200, me({ enabled: true, can_switch: false })), () => json(200, me(null))]);
    open(`/c/${COMPANY}/dashboard`);
    expect(await page('Dashboard')).toBeTruthy();
    await act(async () => {
      await queryClient.refetchQueries({ queryKey: ['me'] });
    });
    expect(meCalls()).toBe(2);
    expect(document.querySelector('[data-page="Dashboard"]')).not.toBeNull();
    expect(document.querySelector('[data-page="V2Unverified"]')).toBeNull();
  });

  it('shows the load-error state with retry and sign-out when the account cannot be read', async () => {
    backEnd([() => json(500, { title: 'boom' }), () => json(200, me({ enabled: true, can_switch: false }))]);
    open(`/c/${COMPANY}/dashboard`);
    expect(await screen.findByRole('heading', { name: 'تعذّر تحميل البيانات' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'تسجيل الخروج' }));
    expect(signOut).toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'أعد المحاولة' }));
    expect(await page('Dashboard')).toBeTruthy();
  });
});

describe('new-system gate', () => {
  it('asks again, by itself, when the account does not say where the company stands', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const { meCalls } = backEnd([() => json(200, me(null))]);
    open(`/c/${COMPANY}/dashboard`);
    expect(await page('V2Unverified')).toBeTruthy();
    expect(meCalls()).toBe(1);
    for (const [ms, want] of [
      [1_500, 2],
      [2_500, 3],
      [5_000, 4],
    ] as const) {
      await act(async () => {
        await vi.advanceTimersByTimeAsync(ms);
      });
      await waitFor(() => expect(meCalls()).toBe(want));
    }
  });

  it.each([
    [`/c/${COMPANY}/dashboard`, 'ToLiveHandoff stays on the switch page right after a hand-off'],
    [`/c/${COMPANY}/switch`, 'the switch path shows it directly'],
    [`/c/${COMPANY}/help/new-system/`, 'the help path shows it directly'],
  ])('%s: %s', async (url) => {
    sessionStorage.setItem(HANDOFF_ARRIVED_KEY, String(Date.now() - 1_000));
    backEnd([() => json(200, me({ enabled: false, can_switch: false }, 'accountant'))], (req) =>
      req.path.endsWith('/v2-status')
        ? json(200, { enabled: false, can_switch: false, blockers: [], self_switch_open: true, viewer_role: 'accountant' })
        : undefined,
    );
    open(url);
    expect(await page('V2NotEnabled')).toBeTruthy();
    expect(await screen.findByRole('heading', { name: NOT_ENABLED.currentTitle })).toBeTruthy();
    expect(screen.getByText(NOT_ENABLED.ownerOnly)).toBeTruthy();
    expect(screen.getByRole('button', { name: NOT_ENABLED.openCurrent })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'تسجيل الخروج' })).toBeTruthy();
  });

  it('lets the owner switch after confirming, then opens the company', async () => {
    let switched = false;
    const { seen } = backEnd(
      [() => json(200, me(switched ? { enabled: true, can_switch: false } : { enabled: false, can_switch: true }))],
      (req) => {
        if (req.path.endsWith('/v2-status')) {
          return json(200, { enabled: switched, can_switch: !switched, blockers: [], self_switch_open: true, viewer_role: 'owner' });
        }
        if (req.method === 'POST' && req.path.endsWith('/v2-switch')) {
          switched = true;
          return json(200, { enabled: true });
        }
        return undefined;
      },
    );
    open(`/c/${COMPANY}/switch`);
    fireEvent.click(await screen.findByRole('button', { name: NOT_ENABLED.switchNow }));
    const confirm = screen.getByRole('button', { name: NOT_ENABLED.confirm }) as HTMLButtonElement;
    expect(confirm.disabled).toBe(true);
    fireEvent.click(screen.getByLabelText(NOT_ENABLED.confirmTick));
    fireEvent.click(confirm);
    await waitFor(() => expect(getToasts().map((t) => t.text)).toContain(NOT_ENABLED.switched));
    const post = seen.find((r) => r.method === 'POST')!;
    expect(JSON.parse(post.body as string)).toEqual({ enabled: true });
    expect(inV2Grace()).toBe(true);
    // `/switch` of an enabled company is the dashboard.
    expect(await page('Dashboard')).toBeTruthy();
  });

  it('disables the switch while the back end lists blockers, and shows them', async () => {
    backEnd([() => json(200, me({ enabled: false, can_switch: true }))], (req) =>
      req.path.endsWith('/v2-status')
        ? json(200, {
            enabled: false,
            can_switch: true,
            blockers: [{ code: 'pos_open', message_ar: 'أغلق فترات نقاط البيع المفتوحة أولاً.' }],
            self_switch_open: true,
            viewer_role: 'owner',
          })
        : undefined,
    );
    open(`/c/${COMPANY}/switch`);
    expect(await screen.findByText('أغلق فترات نقاط البيع المفتوحة أولاً.')).toBeTruthy();
    expect(screen.getByText(NOT_ENABLED.blockersTitle)).toBeTruthy();
    expect((screen.getByRole('button', { name: NOT_ENABLED.switchNow }) as HTMLButtonElement).disabled).toBe(true);
  });

  it('re-reads the account when a lock is recorded, and clears it once the account shows the company enabled', async () => {
    const { meCalls } = backEnd([() => json(200, me({ enabled: true, can_switch: false }))]);
    open(`/c/${COMPANY}/dashboard`);
    expect(await page('Dashboard')).toBeTruthy();
    act(() => recordV2Lock(COMPANY, false));
    await waitFor(() => expect(meCalls()).toBe(2));
    await waitFor(() => expect(getV2Lock(COMPANY)).toBeUndefined());
    expect(document.querySelector('[data-page="Dashboard"]')).not.toBeNull();
  });
});
