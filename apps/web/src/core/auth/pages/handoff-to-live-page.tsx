// `/auth/handoff/to-live`: the way back to the current system. It works only
// right after the new-system gate sent the user off (the stored start time),
// asks the current system for a one-time link, checks that the link points
// where it should, signs out here (keeping drafts) and leaves.
import { Home } from 'lucide-react';
import { useEffect, useState } from 'react';
import { Link, useLocation, useNavigate } from 'react-router';
import { PRIMARY_LINK } from '@/core/pages/link-styles';
import { Splash } from '@/core/pages/splash';
import { useAuth } from '../auth-provider';
import { currentSystemBase } from '../current-system';
import {
  HANDOFF_FAILED_KEY,
  HANDOFF_TO_LIVE_KEY,
  HANDOFF_TTL_MS,
  isHandoffState,
  isRecent,
  takeItem,
  toLiveAddress,
  writeTime,
} from '../handoff';
import { accessToken } from '../identity-session';
import { leaveFor } from '../leave-app';
import { HANDOFF } from '../strings';

export type ToLiveOutcome = { kind: 'alone' } | { kind: 'failed' } | { kind: 'leave'; address: string };

export interface ToLiveDeps {
  now(): number;
  token(): Promise<string | null>;
  fetch: typeof fetch;
  base: string | null;
}

/** Everything up to the address to leave for; the stored marks are read (and removed) here. */
export async function prepareToLive(fragment: string, deps: ToLiveDeps): Promise<ToLiveOutcome> {
  const startedAt = Number(takeItem(HANDOFF_TO_LIVE_KEY) ?? Number.NaN);
  if (!isRecent(Number.isFinite(startedAt) ? startedAt : null, deps.now(), HANDOFF_TTL_MS)) return { kind: 'alone' };
  const state = new URLSearchParams(fragment.startsWith('#') ? fragment.slice(1) : fragment).get('state');
  try {
    const token = await deps.token();
    if (!isHandoffState(state) || !token || !deps.base) return { kind: 'failed' };
    const res = await deps.fetch(`${deps.base}/api/v1-handoff`, {
      method: 'POST',
      headers: { Accept: 'application/json', Authorization: `Bearer ${token}` },
    });
    if (!res.ok) return { kind: 'failed' };
    const answer = (await res.json()) as { url?: unknown } | null;
    const address = toLiveAddress(answer?.url, deps.base, state);
    return address === null ? { kind: 'failed' } : { kind: 'leave', address };
  } catch (e) {
    console.warn('qalamor: the hand-off to the current system failed', e);
    return { kind: 'failed' };
  }
}

let prepared: Promise<ToLiveOutcome> | null = null;

/** Forgets this page life's hand-off; for tests. */
export function resetToLivePage(): void {
  prepared = null;
}

export function HandoffToLivePage() {
  const location = useLocation();
  const navigate = useNavigate();
  const { signOut } = useAuth();
  const [alone, setAlone] = useState(false);

  useEffect(() => {
    let live = true;
    if (!prepared) {
      prepared = prepareToLive(location.hash, {
        now: Date.now,
        token: accessToken,
        fetch: (input, init) => fetch(input, init),
        base: currentSystemBase(),
      })
        .then(async (outcome) => {
          if (outcome.kind === 'failed') writeTime(HANDOFF_FAILED_KEY, Date.now());
          if (outcome.kind !== 'leave') return outcome;
          await signOut({ forced: true });
          leaveFor(outcome.address);
          return outcome;
        })
        .catch((e: unknown): ToLiveOutcome => {
          console.warn('qalamor: leaving for the current system failed', e);
          writeTime(HANDOFF_FAILED_KEY, Date.now());
          return { kind: 'failed' };
        });
    }
    if (location.hash) void navigate({ pathname: location.pathname, search: location.search }, { replace: true });
    void prepared.then((outcome) => {
      if (!live) return;
      if (outcome.kind === 'alone') setAlone(true);
      else if (outcome.kind === 'failed') void navigate('/', { replace: true });
    });
    return () => {
      live = false;
    };
    // Runs on opening only: the marks are read once.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the address and the navigation are read once, on arrival
  }, []);

  return (
    <div data-page="HandoffToLivePage">
      {alone ? (
        <Splash>
          <section role="alert" className="grid max-w-md justify-items-center gap-3">
            <h1 className="text-lg font-semibold">{HANDOFF.toLiveAloneTitle}</h1>
            <p className="text-sm text-zinc-600 dark:text-zinc-300">{HANDOFF.toLiveAloneText}</p>
            <Link to="/" replace className={PRIMARY_LINK}>
              <Home aria-hidden="true" size={16} />
              {HANDOFF.home}
            </Link>
          </section>
        </Splash>
      ) : (
        <Splash>
          <p role="status" className="text-sm text-zinc-600 dark:text-zinc-300">
            {HANDOFF.opening}
          </p>
        </Splash>
      )}
    </div>
  );
}
