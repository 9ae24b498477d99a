import { useEffect, useRef, type ReactNode } from 'react';

export interface TickProps {
  checked: boolean;
  onChange: (checked: boolean) => void;
  label: ReactNode;
  /** Some but not all: shown as a dash, read as "mixed". */
  indeterminate?: boolean;
  /** The label is for screen readers only. */
  hideLabel?: boolean;
  disabled?: boolean;
  className?: string;
}

/** A checkbox with its label. */
export function Tick({ checked, onChange, label, indeterminate = false, hideLabel, disabled, className }: TickProps) {
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (input.current) input.current.indeterminate = indeterminate;
  }, [indeterminate]);
  return (
    <label
      className={`inline-flex cursor-pointer items-center gap-2 text-sm has-disabled:cursor-not-allowed has-disabled:opacity-60${className ? ` ${className}` : ''}`}
    >
      <input
        ref={input}
        type="checkbox"
        checked={checked}
        disabled={disabled}
        aria-checked={indeterminate ? 'mixed' : checked}
        onChange={(e) => onChange(e.target.checked)}
        className="size-4 cursor-[inherit] rounded border-zinc-300 accent-brand-700 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:accent-brand-500 dark:focus-visible:outline-brand-400"
      />
      <span className={hideLabel ? 'sr-only' : undefined}>{label}</span>
    </label>
  );
}
