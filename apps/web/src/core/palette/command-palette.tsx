// The command palette: a modal search over pages, reports, settings, create
// entries and, after a pause in typing, the company's records.
import { Search, X } from 'lucide-react';
import { useEffect, useId, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';
import { useNavigate } from 'react-router';
import { useCompany } from '@/core/company/company-context';
import { companyHref } from '@/core/routing/company-href';
import { prefetchPath } from '@/core/routing/prefetch';
import { wrapTab } from '@/core/shell/focus-trap';
import { useRecordSearch } from './api/record-search';
import { listSearchEntries, paletteEntries, rankPalette, type PaletteEntry, type PaletteEntryKind, type PaletteSource } from './entries';
import { PALETTE_CLOSE, PALETTE_LABEL, PALETTE_NO_RESULTS, PALETTE_PLACEHOLDER } from './strings';

/** Marks the palette's own dialog among the modal dialogs of the page. */
export const PALETTE_DIALOG_ATTR = 'data-command-palette';

/** Another modal dialog (drawer, profile gate, update notice) is on screen. */
export function otherModalOpen(): boolean {
  return [...document.querySelectorAll('[aria-modal="true"]')].some((el) => !el.hasAttribute(PALETTE_DIALOG_ATTR));
}

const KIND_ORDER: readonly PaletteEntryKind[] = ['local', 'record', 'search'];

const focusRing =
  'focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:focus-visible:outline-brand-400';

export interface CommandPaletteProps {
  /** Where the local entries come from, in order. */
  sources: readonly PaletteSource[];
  onClose: () => void;
}

/** Mounted while open; focus goes back to where it was when it unmounts. */
export function CommandPalette({ sources, onClose }: CommandPaletteProps) {
  const { can, hasModule, companyId } = useCompany();
  const navigate = useNavigate();
  const [query, setQuery] = useState('');
  const [active, setActive] = useState(0);
  const dialogRef = useRef<HTMLDivElement>(null);
  const inputRef = useRef<HTMLInputElement>(null);
  const baseId = useId();
  const listId = `${baseId}-list`;

  const local = useMemo(() => paletteEntries({ can, hasModule }, sources), [can, hasModule, sources]);
  const ranked = useMemo(() => rankPalette(query, local), [query, local]);
  const records = useRecordSearch(query, can, hasModule);
  const results = [...ranked, ...records.entries, ...listSearchEntries(query, can)];
  const activeIndex = results.length === 0 ? -1 : Math.min(active, results.length - 1);
  const optionId = (i: number) => `${baseId}-option-${i}`;
  const nothingFound = query.trim() !== '' && ranked.length === 0 && records.entries.length === 0 && !records.pending;

  useEffect(() => {
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    inputRef.current?.focus();
    // Focus that lands behind the palette (a click, a script) comes back to the input;
    // a modal opened above it keeps its focus, so two traps never fight.
    const onFocusIn = (event: FocusEvent) => {
      const dialog = dialogRef.current;
      const target = event.target;
      if (!dialog || !(target instanceof Element) || dialog.contains(target)) return;
      if (target.closest('[aria-modal="true"]')) return;
      inputRef.current?.focus();
    };
    document.addEventListener('focusin', onFocusIn);
    return () => {
      document.removeEventListener('focusin', onFocusIn);
      if (opener?.isConnected) opener.focus();
    };
  }, []);

  useEffect(() => {
    if (activeIndex < 0) return;
    document.getElementById(`${baseId}-option-${activeIndex}`)?.scrollIntoView?.({ block: 'nearest' });
  }, [activeIndex, baseId]);

  const openEntry = (entry: PaletteEntry) => {
    onClose();
    navigate(companyHref(entry.path, companyId));
  };

  const onInputKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    const n = results.length;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (n === 0) return;
      const step = event.key === 'ArrowDown' ? 1 : -1;
      setActive((Math.max(activeIndex, 0) + step + n) % n);
    } else if (event.key === 'Enter') {
      const entry = results[activeIndex];
      if (!entry) return;
      event.preventDefault();
      openEntry(entry);
    }
  };

  const onDialogKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      onClose();
      return;
    }
    if (dialogRef.current) wrapTab(event, dialogRef.current);
  };

  const sections = KIND_ORDER.map((kind) => ({
    kind,
    rows: results.map((entry, index) => ({ entry, index })).filter((row) => row.entry.kind === kind),
  })).filter((section) => section.rows.length > 0);

  return createPortal(
    <div
      data-testid="palette-backdrop"
      className="fixed inset-0 z-50 flex items-start justify-center bg-zinc-950/40 p-3 pt-[8vh] md:p-6 md:pt-[12vh] dark:bg-black/60"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={dialogRef}
        role="dialog"
        aria-modal="true"
        data-command-palette=""
        aria-label={PALETTE_LABEL}
        onKeyDown={onDialogKeyDown}
        className="flex max-h-[80vh] w-full max-w-xl flex-col overflow-hidden rounded-xl border border-zinc-200 bg-white shadow-xl dark:border-zinc-800 dark:bg-zinc-900"
      >
        <div className="flex items-center gap-2 border-b border-zinc-200 p-2 dark:border-zinc-800">
          <Search size={16} aria-hidden className="ms-2 shrink-0 text-zinc-500 dark:text-zinc-400" />
          <input
            ref={inputRef}
            type="text"
            role="combobox"
            aria-expanded={results.length > 0}
            aria-controls={listId}
            aria-autocomplete="list"
            aria-activedescendant={activeIndex >= 0 ? optionId(activeIndex) : undefined}
            aria-label={PALETTE_PLACEHOLDER}
            placeholder={PALETTE_PLACEHOLDER}
            autoComplete="off"
            spellCheck={false}
            value={query}
            onChange={(event) => {
              setQuery(event.target.value);
              setActive(0);
            }}
            onKeyDown={onInputKeyDown}
            className={`h-11 min-w-0 flex-1 rounded-lg bg-transparent px-2 text-sm text-zinc-900 placeholder:text-zinc-500 dark:text-zinc-100 dark:placeholder:text-zinc-400 ${focusRing}`}
          />
          <button
            type="button"
            aria-label={PALETTE_CLOSE}
            title={PALETTE_CLOSE}
            onClick={onClose}
            className={`inline-flex size-9 shrink-0 items-center justify-center rounded-lg text-zinc-500 hover:bg-zinc-100 dark:text-zinc-400 dark:hover:bg-zinc-800 ${focusRing}`}
          >
            <X size={16} aria-hidden />
          </button>
        </div>
        {nothingFound && (
          <p role="status" className="px-4 py-3 text-sm text-zinc-500 dark:text-zinc-400">
            {PALETTE_NO_RESULTS}
          </p>
        )}
        <div id={listId} role="listbox" aria-label={PALETTE_LABEL} className="min-h-0 flex-1 overflow-y-auto p-2">
          {sections.map((section, s) => (
            <div key={section.kind} role="group" className={s > 0 ? 'mt-2 border-t border-zinc-200 pt-2 dark:border-zinc-800' : undefined}>
              {section.rows.map(({ entry, index }) => {
                const isActive = index === activeIndex;
                return (
                  <div
                    key={entry.key}
                    id={optionId(index)}
                    role="option"
                    aria-selected={isActive}
                    onMouseMove={() => {
                      if (!isActive) setActive(index);
                    }}
                    onPointerEnter={() => prefetchPath(companyHref(entry.path, companyId))}
                    // Keep focus in the input so the keyboard keeps working after a click.
                    onMouseDown={(event) => event.preventDefault()}
                    onClick={() => openEntry(entry)}
                    className={`flex cursor-pointer flex-col rounded-lg px-3 py-2 ${
                      isActive ? 'bg-brand-50 text-brand-900 dark:bg-brand-400/10 dark:text-brand-100' : 'text-zinc-900 dark:text-zinc-100'
                    }`}
                  >
                    <span dir="auto" className="truncate text-start text-sm font-medium">
                      {entry.title}
                    </span>
                    {entry.subtitle && <span className="truncate text-xs text-zinc-500 dark:text-zinc-400">{entry.subtitle}</span>}
                  </div>
                );
              })}
            </div>
          ))}
        </div>
      </div>
    </div>,
    document.body,
  );
}
