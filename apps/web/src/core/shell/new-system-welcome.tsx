// The once-per-user welcome to the new system, shown in the banner stack.
import { useMemo, useState } from 'react';
import { useLocation } from 'react-router';
import { useCompany } from '@/core/company/company-context';
import { companyRelativePath } from '@/core/navigation';
import { AppLink } from '@/core/routing/app-link';
import { useBanner } from './banner-store';
import { WELCOME_AR } from './strings';

export const WELCOME_KEY_PREFIX = 'qalamor.v2welcome.';

function welcomeClosed(userId: string): boolean {
  try {
    return window.localStorage.getItem(WELCOME_KEY_PREFIX + userId) !== null;
  } catch {
    return false;
  }
}

function closeWelcome(userId: string, now: number): void {
  try {
    window.localStorage.setItem(WELCOME_KEY_PREFIX + userId, String(now));
  } catch {
    // Not remembered; it shows again next time.
  }
}

export function NewSystemWelcome() {
  const { me, company } = useCompany();
  const { pathname } = useLocation();
  const userId = typeof me.user.id === 'string' ? me.user.id : me.user.email;
  const [closed, setClosed] = useState(() => welcomeClosed(userId));
  const show = company.v2?.enabled === true && !closed && companyRelativePath(pathname) !== '/help/new-system';

  const content = useMemo(
    () => (
      <div className="grid gap-2 text-sm">
        <p className="font-semibold">{WELCOME_AR.title}</p>
        <p>{WELCOME_AR.text}</p>
        <div className="flex flex-wrap gap-3">
          <AppLink to="/help/new-system" className="font-semibold underline underline-offset-4">
            {WELCOME_AR.link}
          </AppLink>
          <button
            type="button"
            className="font-semibold underline underline-offset-4"
            onClick={() => {
              closeWelcome(userId, Date.now());
              setClosed(true);
            }}
          >
            {WELCOME_AR.close}
          </button>
        </div>
      </div>
    ),
    [userId],
  );
  useBanner('v2welcome', show ? { label: WELCOME_AR.title, content } : null);
  return null;
}
