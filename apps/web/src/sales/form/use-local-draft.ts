// The form's whole state kept on this device 600 ms after the last change,
// under "qalamor.draft.invoice." or "qalamor.draft.quote." and the company id;
// restored on opening, removed after a successful save.
import { useCallback, useEffect, useRef, useState } from 'react';
import { readDraft, removeDraft, writeDraft, type DraftKind } from '@/core/session/drafts';
import { lineCounts } from '@/lib/money';
import { draftText, parseDraft, type DocFormState } from './logic/form-state';

export const DRAFT_WRITE_DELAY_MS = 600;

export type DraftNotice = 'restored' | 'kept' | null;

/** A form with no line, customer or text of its own. */
export function isEmptyForm(state: DocFormState): boolean {
  return !state.customer && !state.lines.some(lineCounts) && state.notes.trim() === '' && state.terms.trim() === '';
}

/** The stored draft of this kind and company, if any can be used. */
export function restoreDraft(kind: DraftKind, companyId: string): DocFormState | null {
  return parseDraft(readDraft(kind, companyId));
}

export function useLocalDraft(kind: DraftKind, companyId: string, state: DocFormState | null, enabled: boolean, restored: boolean) {
  const [notice, setNotice] = useState<DraftNotice>(restored ? 'restored' : null);
  // The state the form opened with is not a change.
  const opened = useRef(state === null ? null : draftText(state));
  useEffect(() => {
    if (!enabled || state === null) return;
    const text = draftText(state);
    // Nothing typed yet (only preselections): nothing worth keeping.
    if (text === opened.current || isEmptyForm(state)) return;
    const timer = setTimeout(() => {
      opened.current = null;
      if (writeDraft(kind, companyId, text)) setNotice((n) => n ?? 'kept');
    }, DRAFT_WRITE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [kind, companyId, state, enabled]);

  const clear = useCallback(() => {
    removeDraft(kind, companyId);
    opened.current = null;
    setNotice(null);
  }, [kind, companyId]);

  /** Starts over from `fresh`: the stored draft goes and `fresh` does not count as a change. */
  const restart = useCallback(
    (fresh: DocFormState) => {
      removeDraft(kind, companyId);
      opened.current = draftText(fresh);
      setNotice(null);
    },
    [kind, companyId],
  );

  return { notice, clear, restart };
}
