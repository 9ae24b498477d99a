// The toast list: three at most, each closing by itself after its time, the
// timer paused while the pointer or focus rests on it.

export type ToastKind = 'success' | 'info' | 'error';

export interface ToastAction {
  label: string;
  onClick: () => void;
}

export interface Toast {
  readonly id: number;
  readonly kind: ToastKind;
  readonly text: string;
  readonly action?: ToastAction;
}

export const TOAST_MS = 4_000;
export const ERROR_TOAST_MS = 8_000;
/** The least time left after a pause, so a toast never vanishes under the leaving pointer. */
export const RESUME_MIN_MS = 400;
export const TOAST_LIMIT = 3;

interface Timer {
  remaining: number;
  startedAt: number;
  handle: ReturnType<typeof setTimeout> | null;
}

let toasts: readonly Toast[] = [];
let nextId = 1;
const timers = new Map<number, Timer>();
const listeners = new Set<() => void>();

function tell(): void {
  for (const listener of [...listeners]) listener();
}

function stopTimer(id: number): void {
  const timer = timers.get(id);
  if (timer?.handle) clearTimeout(timer.handle);
  timers.delete(id);
}

function run(id: number, ms: number): void {
  const timer: Timer = { remaining: ms, startedAt: Date.now(), handle: null };
  timer.handle = setTimeout(() => dismissToast(id), ms);
  timers.set(id, timer);
}

export function getToasts(): readonly Toast[] {
  return toasts;
}

export function subscribeToasts(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function showToast(kind: ToastKind, text: string, action?: ToastAction): number {
  const toast: Toast = { id: nextId++, kind, text, ...(action ? { action } : {}) };
  const kept = toasts.slice(-(TOAST_LIMIT - 1));
  for (const dropped of toasts.slice(0, toasts.length - kept.length)) stopTimer(dropped.id);
  toasts = [...kept, toast];
  run(toast.id, kind === 'error' ? ERROR_TOAST_MS : TOAST_MS);
  tell();
  return toast.id;
}

export function dismissToast(id: number): void {
  stopTimer(id);
  if (!toasts.some((t) => t.id === id)) return;
  toasts = toasts.filter((t) => t.id !== id);
  tell();
}

/** Stops the toast's clock, keeping the time it had left. */
export function pauseToast(id: number): void {
  const timer = timers.get(id);
  if (!timer?.handle) return;
  clearTimeout(timer.handle);
  timer.handle = null;
  timer.remaining -= Date.now() - timer.startedAt;
}

/** Starts the clock again with what was left, never less than 400 ms. */
export function resumeToast(id: number): void {
  const timer = timers.get(id);
  if (!timer || timer.handle) return;
  run(id, Math.max(RESUME_MIN_MS, timer.remaining));
}

/** Drops every toast; for tests. */
export function clearToasts(): void {
  for (const id of [...timers.keys()]) stopTimer(id);
  toasts = [];
  tell();
}

export const toast = {
  success: (text: string, action?: ToastAction) => showToast('success', text, action),
  info: (text: string, action?: ToastAction) => showToast('info', text, action),
  error: (text: string, action?: ToastAction) => showToast('error', text, action),
  dismiss: dismissToast,
};
