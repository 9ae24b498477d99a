import { Search, X } from 'lucide-react';
import { useRef } from 'react';
import { FOCUS_RING } from './button-styles';
import { CLEAR_SEARCH_AR } from './strings';

export interface SearchBoxProps {
  value: string;
  onChange: (text: string) => void;
  placeholder?: string;
  /** Accessible name; the placeholder when left out. */
  label?: string;
  className?: string;
}

/** A search field with its icon and a clear button "مسح البحث". */
export function SearchBox({ value, onChange, placeholder, label, className }: SearchBoxProps) {
  const input = useRef<HTMLInputElement>(null);
  return (
    <div className={`relative min-w-48 md:w-72${className ? ` ${className}` : ''}`}>
      <Search aria-hidden="true" size={16} className="pointer-events-none absolute start-3 top-1/2 -translate-y-1/2 text-zinc-400" />
      <input
        ref={input}
        type="search"
        value={value}
        placeholder={placeholder}
        aria-label={label ?? placeholder}
        onChange={(e) => onChange(e.target.value)}
        className="h-9 w-full rounded-lg border border-zinc-300 bg-white ps-9 pe-9 text-sm placeholder:text-zinc-400 focus-visible:border-brand-600 focus-visible:outline-2 focus-visible:outline-offset-0 focus-visible:outline-brand-600/30 dark:border-zinc-700 dark:bg-zinc-900 dark:focus-visible:border-brand-400 [&::-webkit-search-cancel-button]:appearance-none"
      />
      {value !== '' ? (
        <button
          type="button"
          aria-label={CLEAR_SEARCH_AR}
          title={CLEAR_SEARCH_AR}
          onClick={() => {
            onChange('');
            input.current?.focus();
          }}
          className={`absolute end-1.5 top-1/2 grid size-6 -translate-y-1/2 place-items-center rounded-md text-zinc-500 hover:bg-zinc-100 hover:text-zinc-900 dark:hover:bg-zinc-800 dark:hover:text-zinc-100 ${FOCUS_RING}`}
        >
          <X aria-hidden="true" size={14} />
        </button>
      ) : null}
    </div>
  );
}
