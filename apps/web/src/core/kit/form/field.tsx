// A labelled form field with its hint and error text, and the control classes
// every form shares.
import { useId, type ReactNode } from 'react';

/** A control's look without its width. */
export const CONTROL_LOOK =
  'h-9 rounded-lg border bg-white px-3 text-sm disabled:cursor-not-allowed disabled:opacity-60 dark:bg-zinc-900 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:focus-visible:outline-brand-400';
export const CONTROL = `${CONTROL_LOOK} w-full`;
export const TEXTAREA =
  'min-h-20 w-full rounded-lg border bg-white px-3 py-2 text-sm disabled:cursor-not-allowed disabled:opacity-60 dark:bg-zinc-900 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:focus-visible:outline-brand-400';

export function border(invalid: boolean | undefined): string {
  return invalid ? 'border-red-600 dark:border-red-400' : 'border-zinc-300 dark:border-zinc-700';
}

export interface FieldProps {
  label: ReactNode;
  hint?: ReactNode;
  error?: string | null;
  className?: string;
  /** Renders the control with the ids it should carry. */
  children: (ids: { id: string; describedBy: string | undefined; invalid: boolean }) => ReactNode;
}

export function Field({ label, hint, error, className, children }: FieldProps) {
  const id = useId();
  const hintId = `${id}-hint`;
  const errorId = `${id}-error`;
  const describedBy = [hint ? hintId : null, error ? errorId : null].filter(Boolean).join(' ') || undefined;
  return (
    <div className={`grid min-w-0 content-start gap-1.5 ${className ?? ''}`}>
      <label htmlFor={id} className="text-sm font-medium text-zinc-700 dark:text-zinc-300">
        {label}
      </label>
      {children({ id, describedBy, invalid: !!error })}
      {hint ? (
        <p id={hintId} className="text-xs text-zinc-500 dark:text-zinc-400">
          {hint}
        </p>
      ) : null}
      {error ? (
        <p id={errorId} className="text-xs text-red-600 dark:text-red-400">
          {error}
        </p>
      ) : null}
    </div>
  );
}

export interface Choice<V extends string> {
  value: V;
  label: ReactNode;
  hint?: ReactNode;
  disabled?: boolean;
}

/** A row of radio buttons that looks like a segmented control; wraps on phones. */
export function ChoiceGroup<V extends string>(props: {
  label: string;
  value: V;
  choices: readonly Choice<V>[];
  onChange: (value: V) => void;
  disabled?: boolean;
  hideLabel?: boolean;
}) {
  const name = useId();
  return (
    <fieldset className="grid min-w-0 gap-1.5" disabled={props.disabled}>
      <legend className={props.hideLabel ? 'sr-only' : 'mb-1.5 text-sm font-medium text-zinc-700 dark:text-zinc-300'}>{props.label}</legend>
      <div className="flex flex-wrap gap-2">
        {props.choices.map((c) => {
          const checked = c.value === props.value;
          return (
            <label
              key={c.value}
              className={`flex min-h-9 cursor-pointer items-center gap-2 rounded-lg border px-3 py-1.5 text-sm has-focus-visible:outline-2 has-focus-visible:outline-offset-2 has-focus-visible:outline-brand-600 has-disabled:cursor-not-allowed has-disabled:opacity-60 ${
                checked
                  ? 'border-brand-700 bg-brand-50 font-medium text-brand-900 dark:border-brand-400 dark:bg-brand-400/10 dark:text-brand-200'
                  : 'border-zinc-300 bg-white hover:bg-zinc-50 dark:border-zinc-700 dark:bg-zinc-900 dark:hover:bg-zinc-800'
              }`}
            >
              <input
                type="radio"
                name={name}
                value={c.value}
                checked={checked}
                disabled={c.disabled}
                onChange={() => props.onChange(c.value)}
                className="size-4 accent-brand-700 dark:accent-brand-500"
              />
              <span className="grid">
                <span>{c.label}</span>
                {c.hint ? <span className="text-xs font-normal text-zinc-500 dark:text-zinc-400">{c.hint}</span> : null}
              </span>
            </label>
          );
        })}
      </div>
    </fieldset>
  );
}
