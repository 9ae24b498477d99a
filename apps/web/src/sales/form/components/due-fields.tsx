// The due period and date of a credit invoice, or the validity of a quote.
import { DateField } from '@/core/kit';
import { Field, CONTROL, border } from '@/core/kit/form';
import { DUE_CHOICES, dueDateFor, type DueDays } from '../logic/form-state';
import * as S from '../strings';

export function DueFields(props: {
  quote: boolean;
  issueDate: string;
  dueDays: DueDays;
  dueDate: string;
  onChange: (next: { dueDays: DueDays; dueDate: string }) => void;
  error?: string | null;
  disabled?: boolean;
}) {
  const zero = props.quote ? S.QUOTE_TODAY_ONLY : S.DUE_ON_RECEIPT;
  return (
    <>
      <Field label={props.quote ? S.VALID_FOR : S.DUE_PERIOD}>
        {({ id }) => (
          <select
            id={id}
            value={String(props.dueDays)}
            disabled={props.disabled}
            onChange={(e) => {
              const days: DueDays = e.target.value === 'custom' ? 'custom' : (Number(e.target.value) as DueDays);
              props.onChange({ dueDays: days, dueDate: dueDateFor(props.issueDate, days, props.dueDate) });
            }}
            className={`${CONTROL} ${border(false)}`}
          >
            {DUE_CHOICES.map((d) => (
              <option key={d} value={d}>
                {d === 0 ? zero : S.dueDaysLabel(d)}
              </option>
            ))}
            <option value="custom">{S.DUE_OTHER}</option>
          </select>
        )}
      </Field>
      <Field label={props.quote ? S.EXPIRES_ON : S.DUE_DATE} error={props.error}>
        {({ id, describedBy, invalid }) => (
          <DateField
            id={id}
            value={props.dueDate}
            min={props.issueDate || undefined}
            disabled={props.disabled}
            describedBy={describedBy}
            invalid={invalid}
            onChange={(dueDate) => props.onChange({ dueDays: 'custom', dueDate })}
            className={`${CONTROL} ${border(invalid)}`}
          />
        )}
      </Field>
    </>
  );
}
