// Ctrl (or Cmd) + S saves a draft and Ctrl + Enter issues; both are ignored
// while a dialog is open or a save runs.
import { useEffect, useRef } from 'react';

export interface FormShortcuts {
  onSave?: () => void;
  onIssue?: () => void;
  /** A save runs now. */
  busy: boolean;
}

export function dialogOpen(doc: Document = document): boolean {
  return doc.querySelector('[aria-modal="true"]') !== null;
}

export function useFormShortcuts(shortcuts: FormShortcuts): void {
  const latest = useRef(shortcuts);
  latest.current = shortcuts;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey || event.isComposing) return;
      const save = event.key === 's' || event.key === 'S' || event.code === 'KeyS';
      const issue = event.key === 'Enter';
      if (!save && !issue) return;
      const { onSave, onIssue, busy } = latest.current;
      const handler = save ? onSave : onIssue;
      if (!handler) return;
      // The browser's own "save page" never applies inside a form.
      event.preventDefault();
      if (busy || dialogOpen()) return;
      handler();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);
}
