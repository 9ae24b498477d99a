// The host wrappers announce a few failures themselves (a link that would not
// open, a drawer that did not pulse). They do it through this seam so that
// lib/host does not depend on the shell's toasts; the app connects it at boot.

export interface HostToast {
  tone: 'error';
  message: string;
}

export type HostToaster = (toast: HostToast) => void;

let toaster: HostToaster | null = null;

/** Connects the toasts; returns a function that disconnects this toaster. */
export function setHostToaster(next: HostToaster | null): () => void {
  toaster = next;
  return () => {
    if (toaster === next) toaster = null;
  };
}

/** Shows a toast, or writes it to the console while nothing is connected. */
export function hostToast(toast: HostToast): void {
  if (!toaster) {
    console.warn('host toast with no toaster connected:', toast.message);
    return;
  }
  try {
    toaster(toast);
  } catch (e) {
    console.error('host toast failed', e);
  }
}
