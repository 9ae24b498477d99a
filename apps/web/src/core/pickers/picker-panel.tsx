// The panel a picker opens: anchored under its field from md up, a bottom
// sheet on small screens.
import type { ReactNode, Ref } from 'react';

export interface PickerPanelProps {
  title: string;
  /** Width from md up, as a Tailwind class (the field's width at least). */
  widthClass: string;
  panelRef?: Ref<HTMLDivElement>;
  children: ReactNode;
}

export function PickerPanel({ title, widthClass, panelRef, children }: PickerPanelProps) {
  return (
    <div
      ref={panelRef}
      role="dialog"
      aria-label={title}
      className={`z-40 grid max-h-[70vh] grid-rows-[auto_minmax(0,1fr)_auto] overflow-hidden border border-zinc-200 bg-white shadow-lg dark:border-zinc-800 dark:bg-zinc-900 max-md:fixed max-md:inset-x-0 max-md:bottom-0 max-md:rounded-t-xl md:absolute md:start-0 md:top-full md:mt-1 md:max-h-96 md:min-w-full md:max-w-[calc(100vw-2rem)] md:rounded-xl ${widthClass}`}
    >
      {children}
    </div>
  );
}

/** The option id of row `index` in the listbox `listId`. */
export const optionId = (listId: string, index: number) => `${listId}-o${index}`;

export const OPTION_CLASS =
  'flex cursor-pointer items-center gap-3 px-3 py-2 text-sm aria-selected:bg-brand-50 dark:aria-selected:bg-brand-400/10';

export const SEARCH_INPUT_CLASS =
  'h-9 w-full rounded-lg border border-zinc-300 bg-white ps-3 pe-9 text-sm placeholder:text-zinc-400 focus-visible:border-brand-600 focus-visible:outline-2 focus-visible:outline-offset-0 focus-visible:outline-brand-600/30 dark:border-zinc-700 dark:bg-zinc-900 dark:focus-visible:border-brand-400 [&::-webkit-search-cancel-button]:appearance-none';

export const FIELD_CLASS =
  'flex min-h-9 w-full items-center gap-2 rounded-lg border bg-white px-3 py-1.5 text-start text-sm disabled:cursor-not-allowed disabled:opacity-60 dark:bg-zinc-900 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:focus-visible:outline-brand-400';

export const fieldBorder = (invalid: boolean | undefined) =>
  invalid ? 'border-red-600 dark:border-red-400' : 'border-zinc-300 dark:border-zinc-700';
