import { LifeBuoy, X } from 'lucide-react';
import { Button, ButtonLink, FOCUS_RING, Section } from '@/core/kit';
import { AppLink } from '@/core/routing/app-link';
import type { SetupProgress } from '../logic/card-data';
import { SETUP_AR } from '../strings';

export function SetupCard(props: { setup: SetupProgress; onHide: () => void }) {
  const { done, total, next } = props.setup;
  const percent = Math.round((Math.min(done, total) / total) * 100);
  return (
    <Section
      title={SETUP_AR.title}
      description={SETUP_AR.progress(done, total)}
      actions={<Button variant="ghost" size="sm" icon={X} label={SETUP_AR.hideLabel} onClick={props.onHide} />}
    >
      <div className="grid gap-3">
        <div
          role="progressbar"
          aria-label={SETUP_AR.title}
          aria-valuemin={0}
          aria-valuemax={total}
          aria-valuenow={done}
          className="h-2 overflow-hidden rounded-full bg-zinc-100 dark:bg-zinc-800"
        >
          <div className="h-full rounded-full bg-brand-600 dark:bg-brand-400" style={{ inlineSize: `${percent}%` }} />
        </div>
        <div className="flex flex-wrap items-center justify-between gap-3">
          {next ? (
            <p className="text-sm">
              <span className="text-zinc-500 dark:text-zinc-400">{SETUP_AR.next}</span>{' '}
              {next.href ? (
                <AppLink
                  to={next.href}
                  className={`rounded-sm font-semibold text-brand-700 hover:underline dark:text-brand-400 ${FOCUS_RING}`}
                >
                  {next.label}
                </AppLink>
              ) : (
                <span className="font-semibold">{next.label}</span>
              )}
            </p>
          ) : (
            <span />
          )}
          <ButtonLink to="/support/new" variant="ghost" size="sm" icon={LifeBuoy}>
            {SETUP_AR.help}
          </ButtonLink>
        </div>
      </div>
    </Section>
  );
}
