// Shown by the shell while the browser reports no network.
import { useSyncExternalStore } from 'react';
import { OFFLINE_BOLD_AR, OFFLINE_REST_AR } from './strings';

function subscribe(listener: () => void): () => void {
  window.addEventListener('online', listener);
  window.addEventListener('offline', listener);
  return () => {
    window.removeEventListener('online', listener);
    window.removeEventListener('offline', listener);
  };
}

const online = () => navigator.onLine !== false;

/** True while the browser reports a network. */
export function useOnline(): boolean {
  return useSyncExternalStore(subscribe, online, () => true);
}

export function OfflineStrip() {
  if (useOnline()) return null;
  return (
    <div
      role="status"
      className="border-b border-amber-300 bg-amber-50 px-4 py-2 text-sm text-amber-950 dark:border-amber-800 dark:bg-amber-950 dark:text-amber-50"
    >
      <strong>{OFFLINE_BOLD_AR}</strong>
      {OFFLINE_REST_AR}
    </div>
  );
}
