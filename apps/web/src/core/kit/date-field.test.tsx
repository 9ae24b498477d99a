import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, expect, it } from 'vitest';
import { DateField } from './date-field';

function setup(initial: string) {
  const changes: string[] = [];
  function Form() {
    const [value, setValue] = useState(initial);
    return (
      <>
        <DateField
          value={value}
          label="التاريخ"
          onChange={(iso) => {
            changes.push(iso);
            setValue(iso);
          }}
        />
        <button type="button" onClick={() => setValue('2027-01-05')}>
          غيّر
        </button>
      </>
    );
  }
  render(<Form />);
  const field = screen.getByRole('textbox', { name: 'التاريخ' }) as HTMLInputElement;
  return { field, changes };
}

const type = (el: HTMLInputElement, value: string) => fireEvent.change(el, { target: { value } });

afterEach(cleanup);

it('shows the value as dd/mm/yyyy, left to right, whatever the locale', () => {
  const { field } = setup('2026-12-31');
  expect(field.value).toBe('31/12/2026');
  expect(field.getAttribute('dir')).toBe('ltr');
  expect(document.querySelectorAll('input[type="date"]:not([aria-hidden="true"])')).toHaveLength(0);
});

it.each([
  ['٣١/١٢/٢٠٢٦', '2026-12-31', '31/12/2026'],
  ['1/2/2026', '2026-02-01', '01/02/2026'],
  ['2026-03-09', '2026-03-09', '09/03/2026'],
])('reads %j as %s and shows it as %s after leaving', (typed, iso, shown) => {
  const { field, changes } = setup('');
  type(field, typed);
  expect(changes).toEqual([iso]);
  fireEvent.blur(field);
  expect(field.value).toBe(shown);
  expect(field.getAttribute('aria-invalid')).toBeNull();
});

it('keeps the value while a date is half typed, and says what is wrong on leaving', () => {
  const { field, changes } = setup('2026-12-31');
  type(field, '31/12');
  expect(changes).toEqual([]);
  fireEvent.blur(field);
  expect(field.getAttribute('aria-invalid')).toBe('true');
  expect(screen.getByText('اكتب التاريخ بالشكل يوم/شهر/سنة، مثل 31/12/2026')).toBeTruthy();
  type(field, '30/2/2026');
  fireEvent.blur(field);
  expect(screen.getByText('لا يوجد تاريخ كهذا في التقويم')).toBeTruthy();
  expect(changes).toEqual([]);
});

it('empties the value when the text is cleared, and follows a value set from outside', () => {
  const { field, changes } = setup('2026-12-31');
  type(field, '');
  expect(changes).toEqual(['']);
  fireEvent.click(screen.getByRole('button', { name: 'غيّر' }));
  expect(field.value).toBe('05/01/2027');
});
