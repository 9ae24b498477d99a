import { AppLink } from '@/core/routing/app-link';
import { PRIMARY_LINK } from './link-styles';
import { NOT_FOUND_HOME_AR, NOT_FOUND_TEXT_AR, NOT_FOUND_TITLE_AR } from './strings';

/** An unknown path inside a company. */
export function NotFound() {
  return (
    <div className="p-6">
      <section role="alert" className="mx-auto grid max-w-md gap-3 rounded-2xl border border-zinc-200 p-6 dark:border-zinc-700">
        <h1 className="text-xl font-bold">{NOT_FOUND_TITLE_AR}</h1>
        <p className="text-zinc-600 dark:text-zinc-300">{NOT_FOUND_TEXT_AR}</p>
        <div>
          <AppLink to="/dashboard" className={PRIMARY_LINK}>
            {NOT_FOUND_HOME_AR}
          </AppLink>
        </div>
      </section>
    </div>
  );
}
