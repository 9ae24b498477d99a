import { ChevronLeft } from 'lucide-react';
import { Fragment } from 'react';
import { AppLink } from '@/core/routing/app-link';
import { FOCUS_RING } from './button-styles';
import { usePageTitle } from './page-title';
import { CRUMB_LABEL_AR } from './strings';

export interface CrumbItem {
  label: string;
  /** Company-relative path; the last item (the page itself) needs none. */
  to?: string;
}

/**
 * The breadcrumb trail of a detail page. Its last item is the record shown;
 * with the item before it (the section) it also names the document title.
 */
export function Crumb(props: { items: readonly CrumbItem[] }) {
  const { items } = props;
  const current = items[items.length - 1];
  const parent = items.length > 1 ? items[items.length - 2] : undefined;
  usePageTitle({ record: current?.label, section: parent?.label });
  if (items.length === 0) return null;
  return (
    <nav aria-label={CRUMB_LABEL_AR} className="text-xs text-zinc-500 dark:text-zinc-400">
      <ol className="flex flex-wrap items-center gap-1">
        {items.map((item, i) => {
          const last = i === items.length - 1;
          return (
            <Fragment key={`${i}-${item.label}`}>
              <li className="min-w-0">
                {last || !item.to ? (
                  <span
                    aria-current={last ? 'page' : undefined}
                    className={last ? 'font-medium text-zinc-700 dark:text-zinc-200' : undefined}
                  >
                    {item.label}
                  </span>
                ) : (
                  <AppLink to={item.to} className={`rounded-sm hover:text-zinc-900 hover:underline dark:hover:text-zinc-100 ${FOCUS_RING}`}>
                    {item.label}
                  </AppLink>
                )}
              </li>
              {last ? null : (
                <li aria-hidden="true" className="flex">
                  <ChevronLeft size={14} />
                </li>
              )}
            </Fragment>
          );
        })}
      </ol>
    </nav>
  );
}
