import { LoaderCircle, X } from 'lucide-react';
import { useMemo } from 'react';
import { useBanner } from '@/core/shell/banner-store';
import { useIsBusy } from '@/core/shell/busy-registry';
import { openExternal } from '@/lib/host/external-links';
import { addressOf, downloadPage } from './download-page';
import { messageFor } from './messages';
import {
  DOWNLOAD_FROM_AR,
  FINISH_CURRENT_WORK_AR,
  HIDE_REMINDER_AR,
  HIDE_REMINDER_TITLE_AR,
  UPDATE_BANNER_LABEL_AR,
  UPDATE_NOW_AR,
} from './strings';
import { useUpdateScheduler } from './update-scheduler';
import { updateStore, useUpdateState, type UpdateStore } from './update-store';

export const UPDATE_BANNER_KEY = 'shell-update';

interface Props {
  store?: UpdateStore;
}

/**
 * Offers an available update in the banner stack and runs the periodic
 * checks while mounted. Renders nothing itself.
 */
export function UpdateBanner({ store = updateStore }: Props) {
  useUpdateScheduler(store);
  const { available, dismissedVersion } = useUpdateState(store);
  const shown = available !== null && available.version !== dismissedVersion;
  const content = useMemo(() => <UpdateBannerBody store={store} />, [store]);
  useBanner(UPDATE_BANNER_KEY, shown ? { label: UPDATE_BANNER_LABEL_AR, content } : null);
  return null;
}

/** The banner itself, as the expanded stack shows it. */
export function UpdateBannerBody({ store = updateStore }: Props) {
  const { available, installing, installError } = useUpdateState(store);
  const busy = useIsBusy();
  if (!available) return null;
  const held = busy && !installing;
  const page = downloadPage();

  return (
    <div className="flex flex-wrap items-center gap-x-3 gap-y-2 text-sm">
      <p className="font-semibold">
        {UPDATE_BANNER_LABEL_AR} (<bdi dir="ltr">{available.version}</bdi>)
      </p>
      {held && <p className="text-amber-800 dark:text-amber-200">{FINISH_CURRENT_WORK_AR}</p>}
      <button
        type="button"
        disabled={held || installing}
        aria-busy={installing}
        onClick={() => void store.install()}
        className="inline-flex items-center gap-1.5 rounded-lg bg-zinc-900 px-3 py-1.5 font-medium text-white disabled:opacity-50 dark:bg-white dark:text-zinc-900"
      >
        {installing && <LoaderCircle aria-hidden="true" className="size-4 animate-spin" />}
        {UPDATE_NOW_AR}
      </button>
      {installError && (
        <>
          <p role="alert" className="basis-full text-red-700 dark:text-red-300">
            {messageFor(installError.code, page)}
          </p>
          <button
            type="button"
            onClick={() => void openExternal(page)}
            className="rounded-lg border border-current px-3 py-1.5 font-medium"
          >
            {DOWNLOAD_FROM_AR} <bdi dir="ltr">{addressOf(page)}</bdi>
          </button>
        </>
      )}
      <button
        type="button"
        aria-label={HIDE_REMINDER_AR}
        title={HIDE_REMINDER_TITLE_AR}
        onClick={() => store.dismiss(available.version)}
        className="ms-auto rounded-lg p-1.5 hover:bg-amber-100 dark:hover:bg-amber-900"
      >
        <X aria-hidden="true" className="size-4" />
      </button>
    </div>
  );
}
