import { FileQuestion } from 'lucide-react';
import { AppLink } from '@/core/routing/app-link';
import type { BackLink } from '@/core/routing/back-links';
import { OUTLINE_LINK } from './link-styles';
import { DOC_NOT_FOUND_TEXT_AR, DOC_NOT_FOUND_TITLE_AR } from './strings';

/** A detail page whose link is wrong or old: say so and lead back to the list. */
export function DocNotFound(props: { back: BackLink }) {
  return (
    <section role="alert" className="mx-auto grid max-w-md justify-items-center gap-3 p-10 text-center">
      <FileQuestion aria-hidden="true" className="size-10 text-zinc-400" />
      <h1 className="text-xl font-bold">{DOC_NOT_FOUND_TITLE_AR}</h1>
      <p className="text-zinc-600 dark:text-zinc-300">{DOC_NOT_FOUND_TEXT_AR}</p>
      <AppLink to={props.back.path} className={OUTLINE_LINK}>
        {props.back.label}
      </AppLink>
    </section>
  );
}
