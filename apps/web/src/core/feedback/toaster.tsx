// The toasts region; mounted once, above everything else.
import { X } from 'lucide-react';
import { useRef, useSyncExternalStore } from 'react';
import { CLOSE_AR } from './strings';
import { dismissToast, getToasts, pauseToast, resumeToast, subscribeToasts, type Toast } from './toast-store';

const KIND_CLASS: Record<Toast['kind'], string> = {
  success: 'border-emerald-300 bg-emerald-50 text-emerald-950 dark:border-emerald-800 dark:bg-emerald-950 dark:text-emerald-50',
  info: 'border-zinc-300 bg-white text-zinc-900 dark:border-zinc-700 dark:bg-zinc-800 dark:text-zinc-50',
  error: 'border-red-300 bg-red-50 text-red-950 dark:border-red-800 dark:bg-red-950 dark:text-red-50',
};

function ToastItem({ toast }: { toast: Toast }) {
  // Paused while either the pointer or the focus is on the toast.
  const holds = useRef({ pointer: false, focus: false });
  const hold = (which: 'pointer' | 'focus', on: boolean) => {
    const before = holds.current.pointer || holds.current.focus;
    holds.current[which] = on;
    const after = holds.current.pointer || holds.current.focus;
    if (!before && after) pauseToast(toast.id);
    if (before && !after) resumeToast(toast.id);
  };
  return (
    <li
      data-kind={toast.kind}
      className={`pointer-events-auto flex items-start gap-3 rounded-lg border px-4 py-3 text-sm shadow-lg ${KIND_CLASS[toast.kind]}`}
      onPointerEnter={() => hold('pointer', true)}
      onPointerLeave={() => hold('pointer', false)}
      onFocus={() => hold('focus', true)}
      onBlur={(e) => {
        if (!e.currentTarget.contains(e.relatedTarget as Node | null)) hold('focus', false);
      }}
    >
      <p role={toast.kind === 'error' ? 'alert' : undefined} className="flex-1 leading-6">
        {toast.text}
      </p>
      {toast.action && (
        <button
          type="button"
          className="shrink-0 font-semibold underline underline-offset-4"
          onClick={() => {
            const { onClick } = toast.action!;
            dismissToast(toast.id);
            onClick();
          }}
        >
          {toast.action.label}
        </button>
      )}
      <button
        type="button"
        aria-label={CLOSE_AR}
        className="shrink-0 rounded p-0.5 opacity-70 hover:opacity-100"
        onClick={() => dismissToast(toast.id)}
      >
        <X aria-hidden="true" size={16} />
      </button>
    </li>
  );
}

export function Toaster() {
  const toasts = useSyncExternalStore(subscribeToasts, getToasts, getToasts);
  return (
    <div aria-live="polite" className="pointer-events-none fixed inset-x-0 bottom-4 z-50 flex justify-center px-4 sm:justify-end">
      <ol className="flex w-full max-w-sm flex-col gap-2">
        {toasts.map((t) => (
          <ToastItem key={t.id} toast={t} />
        ))}
      </ol>
    </div>
  );
}
