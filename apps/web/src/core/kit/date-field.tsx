// The one date entry of the UI: shows and reads dd/mm/yyyy whatever the browser's
// locale (Arabic-Indic digits too), with the browser's own calendar behind a
// button. The value in and out is "yyyy-mm-dd", or '' for none. The text is
// always left to right (day on the left), so the button sits on its left.
import { CalendarDays } from 'lucide-react';
import { useEffect, useId, useRef, useState } from 'react';
import { dmy, parseDateEntry } from '@/lib/dates';
import { DATE_PLACEHOLDER, OPEN_CALENDAR } from '@/lib/dates/strings';
import { FOCUS_RING } from './button-styles';

export interface DateFieldProps {
  /** "yyyy-mm-dd", or '' for none. */
  value: string;
  /** A complete date, or '' when the field is emptied; nothing while a date is half typed. */
  onChange: (iso: string) => void;
  id?: string;
  /** Accessible name when no label element points at the field. */
  label?: string;
  describedBy?: string;
  invalid?: boolean;
  disabled?: boolean;
  /** Earliest day offered by the calendar. */
  min?: string;
  /** Classes of the text box (its look and width). */
  className?: string;
}

type PickerInput = HTMLInputElement & { showPicker?: () => void };

export function DateField({ value, onChange, id, label, describedBy, invalid, disabled, min, className }: DateFieldProps) {
  const own = useId();
  const messageId = `${own}-date-message`;
  const [text, setText] = useState(() => dmy(value));
  const [message, setMessage] = useState<string | null>(null);
  const picker = useRef<PickerInput>(null);

  // A value set from outside (a reset, the calendar, a due period) replaces the text,
  // unless the text already reads as that value.
  useEffect(() => {
    setText((current) => {
      const read = parseDateEntry(current);
      if (read.ok ? read.iso === value : value === '' && read.empty) return current;
      return dmy(value);
    });
    setMessage(null);
  }, [value]);

  const take = (typed: string) => {
    setText(typed);
    const read = parseDateEntry(typed);
    if (read.ok) {
      setMessage(null);
      if (read.iso !== value) onChange(read.iso);
    } else if (read.empty) {
      setMessage(null);
      if (value !== '') onChange('');
    }
  };

  const leave = () => {
    const read = parseDateEntry(text);
    if (read.ok) setText(dmy(read.iso));
    else setMessage(read.message);
  };

  const openCalendar = () => {
    const input = picker.current;
    if (!input) return;
    try {
      input.showPicker?.();
    } catch {
      // Refused outside a user gesture, or not offered: typing still works.
    }
  };

  const shownInvalid = invalid || message !== null;
  const described = [describedBy, message ? messageId : null].filter(Boolean).join(' ') || undefined;
  return (
    <div className="relative grid min-w-0 gap-1">
      <div className="relative">
        <input
          id={id}
          type="text"
          dir="ltr"
          inputMode="numeric"
          autoComplete="off"
          spellCheck={false}
          maxLength={24}
          placeholder={DATE_PLACEHOLDER}
          value={text}
          disabled={disabled}
          aria-label={label}
          aria-describedby={described}
          aria-invalid={shownInvalid || undefined}
          data-date-field=""
          onChange={(e) => take(e.target.value)}
          onBlur={leave}
          className={`${className ?? ''} pl-9 text-right tabular-nums`}
        />
        <button
          type="button"
          disabled={disabled}
          aria-label={OPEN_CALENDAR}
          title={OPEN_CALENDAR}
          onClick={openCalendar}
          className={`absolute left-1 top-1/2 grid size-7 -translate-y-1/2 place-items-center rounded-md text-zinc-500 hover:bg-zinc-100 hover:text-zinc-900 disabled:opacity-50 dark:hover:bg-zinc-800 dark:hover:text-zinc-100 ${FOCUS_RING}`}
        >
          <CalendarDays aria-hidden="true" size={16} />
        </button>
        {/* The browser's calendar only: never focused or read, its text never shown. */}
        <input
          ref={picker}
          type="date"
          tabIndex={-1}
          aria-hidden="true"
          value={value}
          min={min}
          disabled={disabled}
          onChange={(e) => {
            if (e.target.value) onChange(e.target.value);
          }}
          className="pointer-events-none absolute bottom-0 left-0 size-px opacity-0"
        />
      </div>
      {message ? (
        <p id={messageId} className="text-xs text-red-600 dark:text-red-400">
          {message}
        </p>
      ) : null}
    </div>
  );
}
