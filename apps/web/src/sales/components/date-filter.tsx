// A list's date filter: a visible label beside the date entry.
import { useId } from 'react';
import { DateField } from '@/core/kit';
import { CONTROL, border } from '@/core/kit/form';

export function DateFilter(props: { label: string; value: string | null; onChange: (iso: string) => void }) {
  const id = useId();
  return (
    <div className="flex items-center gap-2">
      <label htmlFor={id} className="shrink-0 text-sm text-zinc-600 dark:text-zinc-400">
        {props.label}
      </label>
      <div className="min-w-0 flex-1 md:w-40 md:flex-none">
        <DateField id={id} value={props.value ?? ''} onChange={props.onChange} className={`${CONTROL} ${border(false)}`} />
      </div>
    </div>
  );
}
