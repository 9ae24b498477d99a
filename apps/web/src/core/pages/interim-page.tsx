import { ComingSoonState } from './coming-soon';
import { PageHeader } from './page-header';
import { INTERIM_TITLES_AR, SOON_AR } from './strings';

/**
 * What a screen shows until it is built: its header and the "soon" state.
 * `page` is the screen's export name, kept on the element so the screen can
 * be told apart.
 */
export function InterimPage(props: { page: string }) {
  const title = INTERIM_TITLES_AR[props.page] ?? SOON_AR;
  return (
    <div data-page={props.page} className="grid gap-6 p-6">
      <PageHeader title={title} tag={title === SOON_AR ? undefined : SOON_AR} />
      <ComingSoonState label={title} />
    </div>
  );
}
