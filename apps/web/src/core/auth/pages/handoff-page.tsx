// `/auth/handoff`: the current system signs the user in here with a one-time
// magic link. The link counts only in the window that asked for it (the stored
// state), and it never replaces a different user who is signed in here: that
// is decided only once the auth status is known, not while it is loading.
import { LogIn } from 'lucide-react';
import { useEffect, useState, type ReactNode } from 'react';
import { Link, useLocation, useNavigate } from 'react-router';
import { PRIMARY_LINK } from '@/core/pages/link-styles';
import { Splash } from '@/core/pages/splash';
import { trackSignIn } from '@/lib/api/session-seam';
import { claimSession } from '../api/session-claim';
import { useAuth } from '../auth-provider';
import { acceptsHandoffState, HANDOFF_ARRIVED_KEY, HANDOFF_STATE_KEY, parseHandoffFragment, takeItem, writeTime } from '../handoff';
import { magicLinkErrorText } from '../identity-errors';
import { verifyMagicLink, type MagicLinkResult } from '../identity-session';
import { HANDOFF } from '../strings';

type Verified = Extract<MagicLinkResult, { ok: true }>;

type Started =
  | { readonly kind: 'refused' }
  | { readonly kind: 'failed'; readonly text: string }
  | {
      readonly kind: 'verified';
      readonly result: Verified;
      readonly next: string | null;
      /** Ends the sign-in mark the API client reads: resolve on success, reject otherwise. */
      readonly finish: { resolve(): void; reject(e: unknown): void };
      decided: boolean;
    };

async function start(fragment: string, now: number): Promise<Started> {
  const link = parseHandoffFragment(fragment);
  const stored = takeItem(HANDOFF_STATE_KEY);
  if (!link || !acceptsHandoffState(stored, link.state, now)) return { kind: 'refused' };
  let finish!: { resolve(): void; reject(e: unknown): void };
  const signingIn = new Promise<void>((resolve, reject) => {
    finish = { resolve, reject };
  });
  void trackSignIn(signingIn).catch(() => undefined);
  const result = await verifyMagicLink(link.tokenHash);
  if (!result.ok) {
    finish.reject(new Error('magic link refused'));
    return { kind: 'failed', text: result.text };
  }
  return { kind: 'verified', result, next: link.next, finish, decided: false };
}

// The link, the stored state and the verification are used once per page life.
let started: Promise<Started> | null = null;

function startOnce(fragment: string, now: number): Promise<Started> {
  if (!started) started = start(fragment, now);
  return started;
}

/** Forgets this page life's hand-off; for tests. */
export function resetHandoffPage(): void {
  started = null;
}

type View =
  | { readonly kind: 'working' }
  | { readonly kind: 'refused' }
  | { readonly kind: 'failed'; readonly text: string }
  | { readonly kind: 'other'; readonly email: string };

function Notice(props: { title: string; children: ReactNode; action: ReactNode }) {
  return (
    <Splash>
      <section role="alert" className="grid max-w-md justify-items-center gap-3">
        <h1 className="text-lg font-semibold">{props.title}</h1>
        <p className="text-sm text-zinc-600 dark:text-zinc-300">{props.children}</p>
        {props.action}
      </section>
    </Splash>
  );
}

export function HandoffPage() {
  const auth = useAuth();
  const location = useLocation();
  const navigate = useNavigate();
  const [view, setView] = useState<View>({ kind: 'working' });
  const [verified, setVerified] = useState<Extract<Started, { kind: 'verified' }> | null>(null);

  useEffect(() => {
    let live = true;
    const run = startOnce(location.hash, Date.now());
    // The link stays out of the address bar (and out of history).
    if (location.hash) void navigate({ pathname: location.pathname, search: location.search }, { replace: true });
    run.then(
      (s) => {
        if (!live) return;
        if (s.kind === 'verified') setVerified(s);
        else setView(s);
      },
      (e: unknown) => {
        if (live) setView({ kind: 'failed', text: magicLinkErrorText(e) });
      },
    );
    return () => {
      live = false;
    };
    // Runs on opening only: the link is read once.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the address and the navigation are read once, on arrival
  }, []);

  useEffect(() => {
    if (!verified || verified.decided || auth.status === 'loading') return;
    verified.decided = true;
    const { result, finish, next } = verified;
    if (auth.user && auth.user.id !== result.user.id) {
      void result.discard();
      finish.resolve();
      setView({ kind: 'other', email: auth.user.email });
      return;
    }
    void (async () => {
      try {
        const token = await result.adopt();
        await claimSession(token);
        writeTime(HANDOFF_ARRIVED_KEY, Date.now());
        finish.resolve();
        void navigate(next ?? '/', { replace: true });
      } catch (e) {
        finish.reject(e);
        setView({ kind: 'failed', text: magicLinkErrorText(e) });
      }
    })();
  }, [verified, auth.status, auth.user, navigate]);

  const toSignIn = (
    <Link to="/signin" replace className={PRIMARY_LINK}>
      <LogIn aria-hidden="true" size={16} />
      {HANDOFF.toSignIn}
    </Link>
  );

  return (
    <div data-page="HandoffPage">
      {view.kind === 'working' ? (
        <Splash>
          <p role="status" className="text-sm text-zinc-600 dark:text-zinc-300">
            {HANDOFF.signingIn}
          </p>
        </Splash>
      ) : view.kind === 'refused' ? (
        <Notice title={HANDOFF.autoFailedTitle} action={toSignIn}>
          {HANDOFF.autoFailedText}
        </Notice>
      ) : view.kind === 'failed' ? (
        <Notice title={HANDOFF.autoFailedTitle} action={toSignIn}>
          {view.text}
        </Notice>
      ) : (
        <Notice
          title={HANDOFF.otherAccountTitle}
          action={
            <Link to="/" replace className={PRIMARY_LINK}>
              {HANDOFF.continueCurrent}
            </Link>
          }
        >
          {HANDOFF.otherAccountBefore}
          <bdi dir="ltr">{view.email}</bdi>
          {HANDOFF.otherAccountAfter}
        </Notice>
      )}
    </div>
  );
}
