// The form controls of the device settings page: a labelled choice, segments
// and a switch, in the page kit's looks.
import { useId, type ReactNode } from 'react';
import { FOCUS_RING } from '@/core/kit';

const CONTROL = `h-9 w-full rounded-lg border border-zinc-300 bg-white ps-3 pe-8 text-sm disabled:opacity-60 dark:border-zinc-700 dark:bg-zinc-900 ${FOCUS_RING}`;

export function FieldHint(props: { id: string; error?: string | null; hint?: string | null }) {
  if (props.error) {
    return (
      <p id={props.id} className="text-xs text-red-600 dark:text-red-400">
        {props.error}
      </p>
    );
  }
  return props.hint ? (
    <p id={props.id} className="text-xs text-zinc-500 dark:text-zinc-400">
      {props.hint}
    </p>
  ) : null;
}

export interface ChoiceOption {
  value: string;
  label: string;
}

export function ChoiceField(props: {
  label: string;
  value: string;
  options: readonly ChoiceOption[];
  onChange: (value: string) => void;
  hint?: string | null;
  error?: string | null;
  name?: string;
  actions?: ReactNode;
}) {
  const id = useId();
  const hintId = `${id}-hint`;
  const described = props.error || props.hint ? hintId : undefined;
  return (
    <div className="grid gap-1.5">
      <label htmlFor={id} className="text-sm font-medium">
        {props.label}
      </label>
      <div className="flex flex-wrap items-center gap-2">
        <select
          id={id}
          name={props.name}
          value={props.value}
          aria-invalid={props.error ? true : undefined}
          aria-describedby={described}
          className={`${CONTROL} min-w-56 flex-1 sm:max-w-md`}
          onChange={(e) => props.onChange(e.target.value)}
        >
          {props.options.map((o) => (
            <option key={o.value} value={o.value}>
              {o.label}
            </option>
          ))}
        </select>
        {props.actions}
      </div>
      <FieldHint id={hintId} error={props.error} hint={props.hint} />
    </div>
  );
}

export function Segments<V extends string>(props: {
  label: string;
  value: V;
  options: ReadonlyArray<{ value: V; label: string }>;
  onChange: (value: V) => void;
  disabled?: boolean;
  name: string;
  /** The label is read out but not shown (the card's title already says it). */
  labelHidden?: boolean;
}) {
  const id = useId();
  return (
    <div role="radiogroup" aria-labelledby={id} aria-disabled={props.disabled || undefined} className="grid gap-1.5">
      <span id={id} className={props.labelHidden ? 'sr-only' : 'text-sm font-medium'}>
        {props.label}
      </span>
      <div className="flex w-fit max-w-full flex-wrap gap-1 rounded-xl bg-zinc-100 p-1 dark:bg-zinc-800/70">
        {props.options.map((o) => {
          const on = o.value === props.value;
          return (
            <label
              key={o.value}
              className={`relative inline-flex h-8 cursor-pointer items-center rounded-lg px-3 text-sm font-medium has-[:focus-visible]:outline-2 has-[:focus-visible]:outline-offset-2 has-[:focus-visible]:outline-brand-600 has-[:disabled]:cursor-not-allowed has-[:disabled]:opacity-60 dark:has-[:focus-visible]:outline-brand-400 ${on ? 'bg-white text-zinc-900 shadow-sm ring-1 ring-zinc-200 dark:bg-zinc-900 dark:text-zinc-50 dark:ring-zinc-700' : 'text-zinc-600 hover:text-zinc-900 dark:text-zinc-400 dark:hover:text-zinc-100'}`}
            >
              <input
                type="radio"
                name={props.name}
                value={o.value}
                checked={on}
                disabled={props.disabled}
                onChange={() => props.onChange(o.value)}
                className="sr-only"
              />
              {o.label}
            </label>
          );
        })}
      </div>
    </div>
  );
}

export function Switch(props: { label: string; hint?: string; checked: boolean; onChange: (checked: boolean) => void }) {
  const id = useId();
  return (
    <div className="flex items-start justify-between gap-4">
      <div className="grid gap-0.5">
        <label htmlFor={id} className="text-sm font-medium">
          {props.label}
        </label>
        {props.hint ? (
          <p id={`${id}-hint`} className="text-xs text-zinc-500 dark:text-zinc-400">
            {props.hint}
          </p>
        ) : null}
      </div>
      <button
        id={id}
        type="button"
        role="switch"
        aria-checked={props.checked}
        aria-describedby={props.hint ? `${id}-hint` : undefined}
        onClick={() => props.onChange(!props.checked)}
        className={`inline-flex h-6 w-11 shrink-0 items-center rounded-full px-0.5 transition-colors ${props.checked ? 'justify-end bg-brand-700 dark:bg-brand-500' : 'justify-start bg-zinc-300 dark:bg-zinc-700'} ${FOCUS_RING}`}
      >
        <span aria-hidden="true" className="inline-block size-5 rounded-full bg-white shadow" />
      </button>
    </div>
  );
}
