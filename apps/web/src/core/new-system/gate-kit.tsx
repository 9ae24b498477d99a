// The frame and the shared actions of the gate screens: they stand alone,
// without the shell, so each offers the way out itself.
import { ExternalLink, LogOut, MessageCircle } from 'lucide-react';
import type { ReactNode } from 'react';
import { useAuth } from '@/core/auth/auth-provider';
import { currentSystemBase } from '@/core/auth/current-system';
import { OUTLINE_LINK } from '@/core/pages/link-styles';
import { Wordmark } from '@/core/pages/wordmark';
import { useAppConfig } from '@/core/api/app-config';
import { goToCurrentSystem } from './go-to-live';
import { NOT_ENABLED, SIGN_OUT_AR, CONTACT_SUPPORT_AR } from './strings';
import { supportWhatsappUrl } from './support-link';

export const OUTLINE_BUTTON =
  'inline-flex items-center justify-center gap-2 rounded-lg border border-zinc-300 px-4 py-2 text-sm font-semibold hover:bg-zinc-50 disabled:opacity-60 dark:border-zinc-600 dark:hover:bg-zinc-800';
export const PRIMARY_BUTTON =
  'inline-flex items-center justify-center gap-2 rounded-lg bg-zinc-900 px-4 py-2 text-sm font-semibold text-white hover:bg-zinc-700 disabled:cursor-not-allowed disabled:opacity-50 dark:bg-zinc-50 dark:text-zinc-900 dark:hover:bg-zinc-200';
const GHOST_BUTTON =
  'inline-flex items-center justify-center gap-2 rounded-lg px-4 py-2 text-sm font-semibold text-zinc-600 hover:bg-zinc-100 dark:text-zinc-300 dark:hover:bg-zinc-800';

export function GateFrame(props: { page: string; title: string; children: ReactNode }) {
  return (
    <div data-page={props.page} className="grid min-h-dvh place-items-center px-4 py-10">
      <section className="grid w-full max-w-xl gap-5 rounded-2xl border border-zinc-200 p-6 dark:border-zinc-700">
        <Wordmark height={32} />
        <h1 className="text-xl font-bold">{props.title}</h1>
        {props.children}
      </section>
    </div>
  );
}

export function SupportLink() {
  const appConfig = useAppConfig();
  return (
    <a href={supportWhatsappUrl(appConfig.data?.support_whatsapp)} target="_blank" rel="noopener noreferrer" className={OUTLINE_LINK}>
      <MessageCircle aria-hidden="true" size={16} />
      {CONTACT_SUPPORT_AR}
    </a>
  );
}

export function SignOutButton() {
  const { signOut } = useAuth();
  return (
    <button type="button" className={GHOST_BUTTON} onClick={() => void signOut()}>
      <LogOut aria-hidden="true" size={16} />
      {SIGN_OUT_AR}
    </button>
  );
}

export function OpenCurrentSystemButton() {
  if (currentSystemBase() === null) return null;
  return (
    <button type="button" className={OUTLINE_BUTTON} onClick={() => goToCurrentSystem()}>
      <ExternalLink aria-hidden="true" size={16} />
      {NOT_ENABLED.openCurrent}
    </button>
  );
}
