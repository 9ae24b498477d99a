// A modal dialog: the page behind it stays put, Tab stays inside, Escape and
// the close button close it, and focus goes back where it was.
import { X } from 'lucide-react';
import { useId, useRef, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { Button } from '@/core/kit';
import { useFocusTrap } from '@/core/shell/focus-trap';
import { CLOSE } from './strings';

export interface DialogProps {
  open: boolean;
  title: string;
  onClose: () => void;
  children?: ReactNode;
  footer?: ReactNode;
  /** Closing is not offered while an action runs. */
  busy?: boolean;
}

export function Dialog({ open, title, onClose, children, footer, busy }: DialogProps) {
  const panel = useRef<HTMLDivElement>(null);
  const titleId = useId();
  useFocusTrap(panel, open, { onEscape: busy ? undefined : onClose });
  if (!open) return null;
  return createPortal(
    <div className="fixed inset-0 z-50 grid items-end bg-zinc-950/40 p-0 sm:items-center sm:p-4" dir="rtl">
      <div
        ref={panel}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        className="mx-auto grid max-h-[92vh] w-full max-w-lg gap-4 overflow-y-auto rounded-t-2xl border border-zinc-200 bg-white p-5 shadow-xl sm:rounded-2xl dark:border-zinc-800 dark:bg-zinc-900"
      >
        <div className="flex items-start justify-between gap-3">
          <h2 id={titleId} className="text-base font-semibold">
            {title}
          </h2>
          <Button variant="ghost" size="sm" icon={X} label={CLOSE} disabled={busy} onClick={onClose} />
        </div>
        {children ? <div className="grid gap-3 text-sm">{children}</div> : null}
        {footer ? <div className="flex flex-wrap justify-end gap-2">{footer}</div> : null}
      </div>
    </div>,
    document.body,
  );
}
