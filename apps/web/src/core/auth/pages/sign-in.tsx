// `/signin`: e-mail and password. A successful sign-in changes the auth
// status, and the sign-in gate around this page moves on to the return path.
import { Eye, EyeOff, LogIn } from 'lucide-react';
import { useEffect, useId, useRef, useState, type FormEvent, type ReactNode } from 'react';
import { Link } from 'react-router';
import { Wordmark } from '@/core/pages/wordmark';
import { SESSION_REPLACED_KEY } from '@/lib/api/request';
import { useAuth } from '../auth-provider';
import { signInErrorText } from '../identity-errors';
import { emailProblem, passwordProblem } from '../sign-in-form';
import { EMAIL_EXAMPLE, SIGN_IN, SIGN_IN_ASIDE_AR } from '../strings';
import { useActionLock } from '../use-action-lock';

/** Reads and removes the reason of a forced sign-out; null when there is none. */
export function takeReplacedReason(storage: () => Storage = () => window.sessionStorage): string | null {
  try {
    const store = storage();
    const reason = store.getItem(SESSION_REPLACED_KEY);
    store.removeItem(SESSION_REPLACED_KEY);
    return reason === null || reason.trim() === '' ? null : reason;
  } catch {
    return null;
  }
}

const INPUT =
  'w-full rounded-lg border border-zinc-300 bg-white px-3 py-2.5 text-start text-base outline-none focus-visible:border-zinc-900 focus-visible:ring-2 focus-visible:ring-zinc-900/20 aria-[invalid=true]:border-red-500 dark:border-zinc-600 dark:bg-zinc-900 dark:focus-visible:border-zinc-100';

function FieldError(props: { id: string; children: ReactNode }) {
  return (
    <p id={props.id} className="text-sm text-red-600 dark:text-red-400">
      {props.children}
    </p>
  );
}

export function SignIn() {
  const { signIn } = useAuth();
  const lock = useActionLock();
  const ids = useId();
  const passwordRef = useRef<HTMLInputElement>(null);
  const emailRef = useRef<HTMLInputElement>(null);
  const [note, setNote] = useState<string | null>(null);
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [touched, setTouched] = useState({ email: false, password: false });
  const [submitted, setSubmitted] = useState(false);
  const [alert, setAlert] = useState<string | null>(null);
  const [showPassword, setShowPassword] = useState(false);

  useEffect(() => {
    const reason = takeReplacedReason();
    if (reason) setNote(reason);
  }, []);

  const emailState = emailProblem(email);
  const passwordError = passwordProblem(password);
  const showEmail = (touched.email || submitted) && emailState !== null;
  const showPasswordError = (touched.password || submitted) && passwordError !== null;
  const emailErrorId = `${ids}-email-error`;
  const passwordErrorId = `${ids}-password-error`;

  function onSubmit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    setSubmitted(true);
    if (emailState !== null) {
      emailRef.current?.focus();
      return;
    }
    if (passwordError !== null) {
      passwordRef.current?.focus();
      return;
    }
    void lock.run(async () => {
      setAlert(null);
      try {
        await signIn(email.trim(), password);
      } catch (e) {
        setAlert(signInErrorText(e));
        setPassword('');
        passwordRef.current?.focus();
      }
    });
  }

  return (
    <div data-page="SignIn" className="grid min-h-dvh lg:grid-cols-2">
      <main className="flex items-center justify-center px-6 py-12">
        <div className="grid w-full max-w-sm gap-6">
          <Wordmark height={40} />
          <div className="grid gap-1">
            <h1 className="text-2xl font-bold tracking-tight">{SIGN_IN.title}</h1>
            <p className="text-sm text-zinc-600 dark:text-zinc-300">{SIGN_IN.lead}</p>
          </div>

          {note ? (
            <p
              role="status"
              className="rounded-lg border border-amber-300 bg-amber-50 px-3 py-2 text-sm text-amber-900 dark:border-amber-500/40 dark:bg-amber-400/10 dark:text-amber-200"
            >
              {note}
            </p>
          ) : null}
          {alert ? (
            <p
              role="alert"
              className="rounded-lg border border-red-300 bg-red-50 px-3 py-2 text-sm text-red-800 dark:border-red-500/40 dark:bg-red-500/10 dark:text-red-200"
            >
              {alert}
            </p>
          ) : null}

          <form noValidate onSubmit={onSubmit} className="grid gap-4" aria-busy={lock.busy || undefined}>
            <div className="grid gap-1.5">
              <label htmlFor={`${ids}-email`} className="text-sm font-medium">
                {SIGN_IN.email}
              </label>
              <input
                ref={emailRef}
                id={`${ids}-email`}
                name="email"
                type="email"
                dir="ltr"
                inputMode="email"
                autoComplete="email"
                placeholder={EMAIL_EXAMPLE}
                value={email}
                onChange={(e) => setEmail(e.target.value)}
                onBlur={() => setTouched((t) => ({ ...t, email: true }))}
                aria-invalid={showEmail || undefined}
                aria-describedby={showEmail ? emailErrorId : undefined}
                className={INPUT}
              />
              {showEmail ? (
                <FieldError id={emailErrorId}>
                  {emailState === 'required' ? (
                    SIGN_IN.emailRequired
                  ) : (
                    <>
                      {SIGN_IN.emailInvalidBefore}
                      <bdi dir="ltr">{EMAIL_EXAMPLE}</bdi>
                    </>
                  )}
                </FieldError>
              ) : null}
            </div>

            <div className="grid gap-1.5">
              <div className="flex items-center justify-between gap-2">
                <label htmlFor={`${ids}-password`} className="text-sm font-medium">
                  {SIGN_IN.password}
                </label>
                <Link to="/forgot-password" className="text-sm text-zinc-600 underline-offset-4 hover:underline dark:text-zinc-300">
                  {SIGN_IN.forgot}
                </Link>
              </div>
              {/* Left-to-right like the field, so the toggle sits where the padding is kept for it. */}
              <div dir="ltr" className="relative">
                <input
                  ref={passwordRef}
                  id={`${ids}-password`}
                  name="password"
                  type={showPassword ? 'text' : 'password'}
                  autoComplete="current-password"
                  value={password}
                  onChange={(e) => setPassword(e.target.value)}
                  onBlur={() => setTouched((t) => ({ ...t, password: true }))}
                  aria-invalid={showPasswordError || undefined}
                  aria-describedby={showPasswordError ? passwordErrorId : undefined}
                  className={`${INPUT} pe-11`}
                />
                <button
                  type="button"
                  onClick={() => setShowPassword((v) => !v)}
                  aria-label={showPassword ? SIGN_IN.hidePassword : SIGN_IN.showPassword}
                  aria-pressed={showPassword}
                  className="absolute inset-y-0 end-0 grid w-11 place-items-center text-zinc-500 hover:text-zinc-900 dark:hover:text-zinc-100"
                >
                  {showPassword ? <EyeOff aria-hidden="true" size={18} /> : <Eye aria-hidden="true" size={18} />}
                </button>
              </div>
              {showPasswordError ? <FieldError id={passwordErrorId}>{passwordError}</FieldError> : null}
            </div>

            <button
              type="submit"
              disabled={lock.busy}
              aria-busy={lock.busy || undefined}
              className="inline-flex items-center justify-center gap-2 rounded-lg bg-zinc-900 px-4 py-2.5 text-sm font-semibold text-white hover:bg-zinc-700 disabled:opacity-60 dark:bg-zinc-50 dark:text-zinc-900 dark:hover:bg-zinc-200"
            >
              <LogIn aria-hidden="true" size={16} />
              {lock.busy ? SIGN_IN.submitting : SIGN_IN.submit}
            </button>
          </form>

          <p className="text-sm text-zinc-600 dark:text-zinc-300">
            {SIGN_IN.noAccount}{' '}
            <Link to="/register" className="font-semibold text-zinc-900 underline-offset-4 hover:underline dark:text-zinc-50">
              {SIGN_IN.register}
            </Link>
          </p>
        </div>
      </main>
      <aside className="hidden flex-col justify-center gap-5 bg-zinc-900 px-12 text-zinc-100 lg:flex">
        {SIGN_IN_ASIDE_AR.map((line) => (
          <p key={line} className="max-w-md text-xl leading-relaxed font-semibold">
            {line}
          </p>
        ))}
      </aside>
    </div>
  );
}
