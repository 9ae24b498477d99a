import { LoaderCircle } from 'lucide-react';
import { useEffect, useId, useRef, type KeyboardEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { useIsBusy } from '@/core/shell/busy-registry';
import { openExternal } from '@/lib/host/external-links';
import { messageFor } from './messages';
import {
  DOWNLOAD_NEW_VERSION_AR,
  OR_NEWER_AR,
  REQUIRED_VERSION_AR,
  UPDATE_AFTER_WORK_AR,
  UPDATE_NOW_AR,
  UPDATE_REQUIRED_BODY_AR,
  UPDATE_REQUIRED_TITLE_AR,
  YOUR_VERSION_AR,
} from './strings';
import { updateStore, useUpdateState, type UpdateStore } from './update-store';
import type { VersionRequirement } from './version-requirement';

interface Props {
  requirement: VersionRequirement;
  store?: UpdateStore;
}

/**
 * Covers the whole app while the back end no longer supports this shell.
 * Work in progress (the busy registry) is never cut off: the notice waits
 * until it ends, and the chip below says so meanwhile.
 */
export function UpdateRequiredNotice({ requirement, store = updateStore }: Props) {
  const busy = useIsBusy();
  if (!requirement.required || busy) return null;
  return createPortal(<RequiredDialog requirement={requirement} store={store} />, document.body);
}

/** Shown instead of the notice while required but busy (on the cashier screen). */
export function UpdateRequiredChip({ requirement }: Pick<Props, 'requirement'>) {
  const busy = useIsBusy();
  if (!requirement.required || !busy) return null;
  return (
    <span
      role="status"
      className="inline-flex items-center rounded-full bg-amber-100 px-3 py-1 text-xs font-semibold text-amber-900 dark:bg-amber-900/60 dark:text-amber-100"
    >
      {UPDATE_AFTER_WORK_AR}
    </span>
  );
}

const FOCUSABLE = 'button, [href], input, select, textarea, [tabindex]:not([tabindex="-1"])';

function focusables(root: HTMLElement): HTMLElement[] {
  return [...root.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((el) => !el.hasAttribute('disabled'));
}

function RequiredDialog({ requirement, store }: Required<Props>) {
  const { available, checked, checking, installing, installError } = useUpdateState(store);
  const dialogRef = useRef<HTMLDivElement>(null);
  const updateRef = useRef<HTMLButtonElement>(null);
  const titleId = useId();
  const bodyId = useId();

  useEffect(() => {
    void store.requestCheck();
  }, [store]);

  useEffect(() => {
    updateRef.current?.focus();
    // Focus that lands anywhere else (a click behind, a script) comes back.
    const onFocusIn = (event: FocusEvent) => {
      const dialog = dialogRef.current;
      if (dialog && event.target instanceof Node && !dialog.contains(event.target)) {
        (updateRef.current ?? focusables(dialog)[0])?.focus();
      }
    };
    document.addEventListener('focusin', onFocusIn);
    return () => document.removeEventListener('focusin', onFocusIn);
  }, []);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'Tab' || !dialogRef.current) return;
    const items = focusables(dialogRef.current);
    const first = items[0];
    const last = items[items.length - 1];
    if (!first || !last) {
      event.preventDefault();
      return;
    }
    const active = document.activeElement;
    if (event.shiftKey && (active === first || !dialogRef.current.contains(active))) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && (active === last || !dialogRef.current.contains(active))) {
      event.preventDefault();
      first.focus();
    }
  };

  const alert = installError
    ? messageFor(installError.code, requirement.downloadUrl)
    : checked && !checking && !available
      ? messageFor('no_update', requirement.downloadUrl)
      : null;
  const primary = 'bg-zinc-900 text-white dark:bg-white dark:text-zinc-900';
  const secondary = 'border border-zinc-300 dark:border-zinc-600';
  const button = 'inline-flex items-center justify-center gap-1.5 rounded-lg px-4 py-2 text-sm font-semibold';

  const update: ReactNode = (
    <button
      key="update"
      ref={updateRef}
      type="button"
      // Stays focusable while installing so that focus does not fall out of the notice.
      aria-disabled={installing}
      aria-busy={installing}
      onClick={() => {
        if (!installing) void store.install();
      }}
      className={`${button} ${alert ? secondary : primary} aria-disabled:opacity-60`}
    >
      {installing && <LoaderCircle aria-hidden="true" className="size-4 animate-spin" />}
      {UPDATE_NOW_AR}
    </button>
  );
  const download: ReactNode = (
    <button
      key="download"
      type="button"
      onClick={() => void openExternal(requirement.downloadUrl)}
      className={`${button} ${alert ? primary : secondary}`}
    >
      {DOWNLOAD_NEW_VERSION_AR}
    </button>
  );

  return (
    <div className="fixed inset-0 z-[1000] grid place-items-center bg-zinc-950/70 p-4">
      <div
        ref={dialogRef}
        role="alertdialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={bodyId}
        onKeyDown={onKeyDown}
        className="w-full max-w-lg space-y-4 rounded-2xl bg-white p-6 text-zinc-900 shadow-2xl dark:bg-zinc-900 dark:text-zinc-50"
      >
        <h2 id={titleId} className="text-xl font-bold">
          {UPDATE_REQUIRED_TITLE_AR}
        </h2>
        <p id={bodyId} className="leading-relaxed text-zinc-600 dark:text-zinc-300">
          {UPDATE_REQUIRED_BODY_AR}
        </p>
        {requirement.current && requirement.minimum && (
          <p className="text-sm text-zinc-500 dark:text-zinc-400">
            {YOUR_VERSION_AR} <bdi dir="ltr">{requirement.current}</bdi> · {REQUIRED_VERSION_AR} <bdi dir="ltr">{requirement.minimum}</bdi>{' '}
            {OR_NEWER_AR}
          </p>
        )}
        {alert && (
          <p role="alert" className="rounded-lg bg-red-50 p-3 text-sm text-red-800 dark:bg-red-950/50 dark:text-red-200">
            {alert}
          </p>
        )}
        <div className="flex flex-wrap gap-2">{alert ? [download, update] : [update, download]}</div>
      </div>
    </div>
  );
}
