// A money or quantity field: Arabic digits and signs are read as typed, a
// letter or a decimal place beyond the field's is refused with its message,
// out-of-range values are clamped with theirs; after leaving the field money
// shows fixed decimals and quantities drop trailing zeros.
import { useId, useState, type InputHTMLAttributes } from 'react';
import { entryDecimals, numberEntryText, parseNumberEntry } from '@/lib/money';

export interface NumberFieldProps {
  value: number | '' | null | undefined;
  onValue: (value: number | '') => void;
  min?: number;
  max?: number;
  /** Decimals kept and shown after leaving the field; "trim" for quantities (three, trailing zeros dropped). */
  decimals?: number | 'trim';
  label: string;
  invalid?: boolean;
  /** Id of the element holding the field's validation text. */
  describedBy?: string;
  disabled?: boolean;
  className?: string;
  /** Classes of the box holding the input and its message (e.g. to grow in a flex row). */
  wrapperClassName?: string;
  inputAttrs?: Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange'> & Record<`data-${string}`, string>;
}

export function NumberField({
  value,
  onValue,
  min = 0,
  max,
  decimals = 3,
  label,
  invalid,
  describedBy,
  disabled,
  className,
  wrapperClassName,
  inputAttrs,
}: NumberFieldProps) {
  const messageId = useId();
  // The text while the field is being edited; null shows the value formatted.
  const [text, setText] = useState<string | null>(null);
  const [message, setMessage] = useState<string | null>(null);
  const shown = text ?? numberEntryText(value ?? '', decimals);
  const described = [describedBy, message ? messageId : null].filter(Boolean).join(' ') || undefined;

  return (
    <div className={`grid min-w-0 gap-0.5${wrapperClassName ? ` ${wrapperClassName}` : ''}`}>
      <input
        {...inputAttrs}
        type="text"
        inputMode="decimal"
        autoComplete="off"
        dir="ltr"
        value={shown}
        disabled={disabled}
        aria-label={label}
        aria-invalid={invalid || undefined}
        aria-describedby={described}
        onFocus={(e) => {
          setText(shown);
          inputAttrs?.onFocus?.(e);
        }}
        onBlur={(e) => {
          setText(null);
          inputAttrs?.onBlur?.(e);
        }}
        onChange={(e) => {
          const raw = e.target.value;
          const read = parseNumberEntry(raw, { min, max, decimals: entryDecimals(decimals) });
          if (read.value === null && read.message !== null) {
            // Refused: the text stays as it was.
            setMessage(read.message);
            return;
          }
          setMessage(read.message);
          setText(read.message !== null && read.value !== null ? numberEntryText(read.value, 'trim') : raw);
          onValue(read.value ?? '');
        }}
        className={`h-9 w-full rounded-lg border bg-white px-2 text-end text-sm tabular-nums disabled:opacity-60 dark:bg-zinc-900 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:focus-visible:outline-brand-400 ${
          invalid ? 'border-red-600 dark:border-red-400' : 'border-zinc-300 dark:border-zinc-700'
        }${className ? ` ${className}` : ''}`}
      />
      {message ? (
        <p id={messageId} role="status" className="text-xs text-amber-600 dark:text-amber-400">
          {message}
        </p>
      ) : null}
    </div>
  );
}
