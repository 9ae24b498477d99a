import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { PickerHarness } from '@/core/pickers/testing/harness';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { newLine, type EditableLine } from '@/lib/money';
import type { LineProduct } from '@/lib/pickers';
import { LinesForm, testKey, type LinesFormProps } from './testing/lines-form';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const rice: LineProduct = {
  id: 'rice',
  name_ar: 'أرز بسمتي',
  code: 'R-1',
  barcode: '6291041500213',
  unit: 'كغم',
  price: 3.335,
  tax_rate: 16,
  type: 'product',
  track_stock: true,
  stock_qty: 8,
};
const book: LineProduct = { id: 'book', name_ar: 'كتاب', code: 'B-1', price: 10, tax_rate: 0, type: 'product' };
const ctx = { settings: { registered: true, defaultTax: 16 }, exportDoc: false };
const row = (more: Partial<EditableLine>): EditableLine => ({ ...newLine(testKey(), ctx), ...more });

function mount(props: LinesFormProps = {}) {
  stubFetch(() => json(200, { data: [] }));
  const onLines = vi.fn();
  const view = render(
    <PickerHarness>
      <LinesForm seed={[rice, book]} onLines={onLines} {...props} />
    </PickerHarness>,
  );
  return { ...view, onLines, last: () => onLines.mock.calls.at(-1)?.[0] as EditableLine[] };
}

/** The totals panel as "label = value" lines. */
function panel(): string[] {
  const section = screen.getByRole('region', { name: 'المجاميع' });
  return Array.from(section.querySelectorAll('[data-total]')).map(
    (el) => `${el.querySelector('dt')?.textContent} = ${el.querySelector('dd')?.textContent}`,
  );
}

const rowOf = (n: number) => screen.getByRole('group', { name: `البند ${n}` });
const input = (name: string) => screen.getByRole('textbox', { name }) as HTMLInputElement;

function typeNumber(name: string, text: string) {
  const el = input(name);
  fireEvent.focus(el);
  fireEvent.change(el, { target: { value: text } });
  fireEvent.blur(el);
}

describe('LinesEditor', () => {
  it('a picked product fills the row; its price, tax and net show, and the panel adds up', () => {
    mount();
    fireEvent.keyDown(screen.getByRole('button', { name: 'منتج البند 1' }), { key: 'ArrowDown' });
    const options = screen.getAllByRole('option');
    fireEvent.click(options[0]!);
    expect(input('الوصف البند 1').value).toBe('أرز بسمتي');
    expect(input('السعر البند 1').value).toBe('3.335');
    typeNumber('الكمية البند 1', '٢');
    expect(within(rowOf(1)).getByText('للوحدة: قبل الضريبة 3.335 · بعد الضريبة 3.869 · ضريبة البند 1.067')).toBeTruthy();
    expect(rowOf(1).querySelector('[data-line-net]')?.textContent).toBe('6.670');
    expect(panel()).toEqual(['المجموع قبل الضريبة = 6.670', 'الضريبة العامة على المبيعات 16% على 6.670 = 1.067', 'الإجمالي = 7.737']);
  });

  it('a 15 % line discount on 2 × 3.335 takes 1.001, to the fils', () => {
    mount({ initial: [row({ product_id: 'rice', description: 'أرز', quantity: 2, unit_price: 3.335 })] });
    typeNumber('الخصم البند 1', '15');
    expect(panel()).toEqual([
      'الإجمالي قبل الخصم = 6.670',
      'الخصم = −1.001',
      'الصافي قبل الضريبة = 5.669',
      'الضريبة العامة على المبيعات 16% على 5.669 = 0.907',
      'الإجمالي = 6.576',
    ]);
  });

  it('a document discount of 10 over three lines of 10 is spread 3.334, 3.333, 3.333', () => {
    const initial = [1, 2, 3].map((i) => row({ description: `بند ${i}`, unit_price: 10 }));
    mount({ initial, documentDiscount: { type: 'amount', value: 10 } });
    expect(['1', '2', '3'].map((n) => rowOf(Number(n)).querySelector('[data-line-net]')?.textContent)).toEqual(['6.666', '6.667', '6.667']);
    expect(panel()).toEqual([
      'الإجمالي قبل الخصم = 30.000',
      'الخصم = −10.000',
      'الصافي قبل الضريبة = 20.000',
      // Tax is rounded per line: 1.067 + 1.067 + 1.067.
      'الضريبة العامة على المبيعات 16% على 20.000 = 3.201',
      'الإجمالي = 23.201',
    ]);
  });

  it('tax-inclusive entry: 11.600 at 16 % is 10.000 net; at 0 % the gross stays; switching off keeps 11.600', () => {
    const { last } = mount({ initial: [row({ description: 'خدمة', quantity: 1 })] });
    fireEvent.click(screen.getByRole('checkbox', { name: 'الأسعار شاملة الضريبة' }));
    typeNumber('السعر شامل الضريبة البند 1', '11.600');
    expect(last()[0]).toMatchObject({ unit_price: 10, gross_unit: 11.6 });
    expect(within(rowOf(1)).getByText('قبل الضريبة 10.000 · الضريبة 1.600 · بعد الضريبة 11.600')).toBeTruthy();
    expect(panel()).toEqual(['المجموع قبل الضريبة = 10.000', 'الضريبة العامة على المبيعات 16% على 10.000 = 1.600', 'الإجمالي = 11.600']);

    fireEvent.change(screen.getByRole('combobox', { name: 'الضريبة البند 1' }), { target: { value: 'exempt' } });
    expect(input('السعر شامل الضريبة البند 1').value).toBe('11.600');
    expect(panel()).toEqual(['المجموع قبل الضريبة = 11.600', 'معفاة 0% · 11.600 = 0.000', 'الإجمالي = 11.600']);

    fireEvent.change(screen.getByRole('combobox', { name: 'الضريبة البند 1' }), { target: { value: 'rate:16' } });
    fireEvent.click(screen.getByRole('checkbox', { name: 'الأسعار شاملة الضريبة' }));
    expect(input('السعر البند 1').value).toBe('11.600');
    expect(last()[0]).toMatchObject({ unit_price: 11.6 });
    expect(last()[0]!.gross_unit).toBeUndefined();
  });

  it.each<[string, Partial<EditableLine>, unknown, string]>([
    [
      'an amount above the line',
      { quantity: 2, unit_price: 3.335, disc_type: 'amount', disc_value: 6.671 },
      null,
      'الخصم (6.671) أكبر من قيمة البند (6.670)',
    ],
    ['a percent above 100', { disc_type: 'percent', disc_value: 120 }, null, 'نسبة الخصم بين 0 و100%'],
    ['a zero quantity under a document discount', { quantity: 0 }, { type: 'amount', value: 1 }, 'الكمية يجب أن تكون أكبر من صفر'],
  ])('shows the discount text at its field: %s', (_name, more, doc, text) => {
    mount({ initial: [row({ description: 'بند', unit_price: 10, ...more })], documentDiscount: doc, showErrors: true });
    const message = within(rowOf(1)).getByText(text);
    const field = message.id && document.querySelector(`[aria-describedby~="${message.id}"]`);
    expect(field).toBeTruthy();
    expect((field as HTMLElement).getAttribute('aria-invalid')).toBe('true');
  });

  it('refuses letters in a number field with its message and keeps the value', () => {
    const { last } = mount({ initial: [row({ description: 'بند', unit_price: 5 })] });
    const price = input('السعر البند 1');
    fireEvent.focus(price);
    fireEvent.change(price, { target: { value: '5a' } });
    expect(within(rowOf(1)).getByText('أدخل أرقاماً فقط — الأحرف غير مقبولة')).toBeTruthy();
    expect(price.value).toBe('5.000');
    expect(last()).toBeUndefined();
  });

  it.each<[string, string, string, string, Partial<EditableLine>]>([
    ['quantity', 'الكمية البند 1', '1.2345', '1.234', { quantity: 1.234 }],
    ['price', 'السعر البند 1', '10.1234', '10.123', { unit_price: 10.123 }],
    ['discount amount', 'الخصم البند 1', '0.1234', '0.123', { disc_value: 0.123 }],
    ['discount percent', 'الخصم البند 1', '12.3456', '12.345', { disc_value: 12.345 }],
  ])('a fourth decimal of the %s is refused as it is typed: what is kept is what shows', (name, label, typed, kept, want) => {
    const initial = [row({ description: 'بند', quantity: 1, unit_price: 5, disc_type: name === 'discount amount' ? 'amount' : 'percent' })];
    const { last } = mount({ initial });
    const field = input(label);
    fireEvent.focus(field);
    // Key by key, as a user types.
    for (let i = 1; i <= typed.length; i++) fireEvent.change(field, { target: { value: typed.slice(0, i) } });
    expect(field.value).toBe(kept);
    expect(within(rowOf(1)).getByText('3 منازل عشرية على الأكثر')).toBeTruthy();
    expect(last()[0]).toMatchObject(want);
    fireEvent.blur(field);
    expect(Number(field.value)).toBe(Number(kept));
  });

  it('Enter walks the fields and adds a row at the end; Ctrl+Delete and the row button remove rows', () => {
    mount({ initial: [row({ description: 'أول', unit_price: 1 })] });
    const fields = Array.from(rowOf(1).querySelectorAll<HTMLElement>('[data-lines-field]'));
    expect(fields.map((f) => f.getAttribute('aria-label'))).toEqual([
      'منتج البند 1',
      'الوصف البند 1',
      'الكمية البند 1',
      'السعر البند 1',
      'نوع الخصم البند 1',
      'الخصم البند 1',
      'الضريبة البند 1',
    ]);
    fields[0]!.focus();
    for (const f of fields.slice(1)) {
      fireEvent.keyDown(document.activeElement!, { key: 'Enter' });
      expect(document.activeElement).toBe(f);
    }
    act(() => {
      fireEvent.keyDown(document.activeElement!, { key: 'Enter' });
    });
    expect(screen.getAllByRole('group', { name: /^البند \d$/ })).toHaveLength(2);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'منتج البند 2' }));

    fireEvent.change(input('الوصف البند 2'), { target: { value: 'ثاني' } });
    act(() => {
      fireEvent.keyDown(input('الوصف البند 1'), { key: 'Delete', ctrlKey: true });
    });
    expect(screen.getAllByRole('group', { name: /^البند \d$/ })).toHaveLength(1);
    expect(input('الوصف البند 1').value).toBe('ثاني');
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'منتج البند 1' }));

    fireEvent.click(screen.getByRole('button', { name: 'حذف البند 1' }));
    expect(input('الوصف البند 1').value).toBe('');
    expect(input('الكمية البند 1').value).toBe('1');
  });

  it('a company that is not registered sees no tax and its notice; automatic rows follow a change of registration', () => {
    const initial = [row({ description: 'بند', unit_price: 10, tax_rate: 16 })];
    const { rerender, last } = mount({ initial });
    expect(panel()).toContain('الضريبة العامة على المبيعات 16% على 10.000 = 1.600');
    rerender(
      <PickerHarness>
        <LinesForm seed={[rice]} initial={initial} tax={{ registered: false, defaultTax: 0 }} onLines={() => undefined} />
      </PickerHarness>,
    );
    expect(screen.getByText('الشركة غير مسجّلة بضريبة المبيعات — لا ضريبة على البنود.')).toBeTruthy();
    expect(panel()).toEqual(['المجموع قبل الضريبة = 10.000', 'الإجمالي = 10.000']);
    expect((screen.getByRole('combobox', { name: 'الضريبة البند 1' }) as HTMLSelectElement).disabled).toBe(true);
    expect(screen.queryByRole('checkbox', { name: 'الأسعار شاملة الضريبة' })).toBeNull();
    expect(last()).toBeUndefined();
  });

  it('purchase mode: the cost column, a discount percent and the product cost', () => {
    mount({ mode: 'purchase', seed: [{ ...rice, cost: 2.5 }] });
    expect(screen.getByRole('textbox', { name: 'التكلفة البند 1' })).toBeTruthy();
    fireEvent.keyDown(screen.getByRole('button', { name: 'منتج البند 1' }), { key: 'ArrowDown' });
    fireEvent.click(screen.getAllByRole('option')[0]!);
    expect(input('التكلفة البند 1').value).toBe('2.500');
    typeNumber('الخصم % البند 1', '10');
    expect(rowOf(1).querySelector('[data-line-net]')?.textContent).toBe('2.250');
  });
});
