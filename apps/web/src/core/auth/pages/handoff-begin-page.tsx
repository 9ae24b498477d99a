// `/auth/handoff/begin`: the current system is asked to sign the user in here.
// A fresh state ties its answer to this window; on any failure, sign in by hand.
import { useEffect, useRef } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { Splash } from '@/core/pages/splash';
import { currentSystemAddress } from '../current-system';
import { HANDOFF_STATE_KEY, makeHandoffState } from '../handoff';
import { leaveFor } from '../leave-app';

/** The address to leave for, after storing the state; null when something failed. */
export function beginHandoff(
  next: string | null,
  now: number = Date.now(),
  storage: () => Storage = () => window.sessionStorage,
): string | null {
  try {
    const start = currentSystemAddress('/api/v2-handoff');
    if (start === null) return null;
    const state = makeHandoffState();
    storage().setItem(HANDOFF_STATE_KEY, JSON.stringify({ s: state, t: now }));
    return `${start}?state=${state}${next === 'switch' ? '&next=switch' : ''}`;
  } catch (e) {
    console.warn('qalamor: starting the hand-off failed', e);
    return null;
  }
}

export function HandoffBeginPage() {
  const [params] = useSearchParams();
  const navigate = useNavigate();
  const started = useRef(false);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    const address = beginHandoff(params.get('next'));
    if (address === null) {
      void navigate('/signin', { replace: true });
      return;
    }
    try {
      leaveFor(address);
    } catch (e) {
      console.warn('qalamor: leaving for the current system failed', e);
      void navigate('/signin', { replace: true });
    }
  }, [params, navigate]);

  return (
    <div data-page="HandoffBeginPage">
      <Splash />
    </div>
  );
}
