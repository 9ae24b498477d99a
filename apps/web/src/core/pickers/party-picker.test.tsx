import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import type { PickerParty } from '@/lib/pickers';
import { PartyPicker, type PartyPickerProps } from './party-picker';
import { PickerHarness } from './testing/harness';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const samer: PickerParty = { id: 'c1', name: 'سامر الخطيب', phone: '0791234567', tax_number: '1234', balance: 12.5, overdue_amount: 0 };
const seed = Array.from({ length: 30 }, (_, i): PickerParty => ({ id: `s${i}`, name: `عميل ${i}`, city: 'عمّان' }));

function Mounted(props: Partial<PartyPickerProps> & { start?: PickerParty | null; onPicked?: (p: PickerParty | null) => void }) {
  const [value, setValue] = useState<PickerParty | null>(props.start ?? null);
  return (
    <PartyPicker
      kind="customer"
      label="العميل"
      {...props}
      value={value}
      onChange={(p) => {
        setValue(p);
        props.onPicked?.(p);
      }}
    />
  );
}

const field = () => screen.getByRole('button', { name: 'العميل' });
const search = () => screen.getByRole('combobox');
const options = () => screen.getAllByRole('option');

describe('PartyPicker', () => {
  it('serves an empty query from the seed: the cash row, then 20 customers, no "more" note', () => {
    const seen = stubFetch(() => json(200, { data: [] }));
    render(
      <PickerHarness>
        <Mounted allowCash seed={seed} />
      </PickerHarness>,
    );
    expect(field().textContent).toContain('عميل نقدي — أو اختر عميلاً');
    fireEvent.click(field());
    expect(options()).toHaveLength(21);
    expect(options()[0]!.textContent).toBe('عميل نقديبلا حساب — للبيع الفوري فقط');
    expect(screen.queryByText(/يوجد أكثر من 20/)).toBeNull();
    expect(seen).toHaveLength(0);
  });

  it('searches the back end for a typed query; arrows stop at the ends; Enter picks and shows the party', async () => {
    const seen = stubFetch(() => json(200, { data: [samer, { id: 'c2', name: 'سامي', city: 'إربد', balance: -3 }], next_cursor: null }));
    const onPicked = vi.fn();
    render(
      <PickerHarness>
        <Mounted allowCash seed={seed} onPicked={onPicked} />
      </PickerHarness>,
    );
    fireEvent.click(field());
    fireEvent.change(search(), { target: { value: 'سام' } });
    await waitFor(() => expect(options()).toHaveLength(2));
    expect(Object.fromEntries(seen[0]!.url.searchParams)).toEqual({ q: 'سام', include: 'stats', limit: '20' });
    expect(options()[1]!.textContent).toBe('ساسامي' + 'إربد' + '−3.000');
    const selected = () => options().findIndex((o) => o.getAttribute('aria-selected') === 'true');
    fireEvent.keyDown(search(), { key: 'ArrowUp' });
    expect(selected()).toBe(0);
    fireEvent.keyDown(search(), { key: 'ArrowDown' });
    fireEvent.keyDown(search(), { key: 'ArrowDown' });
    expect(selected()).toBe(1);
    fireEvent.keyDown(search(), { key: 'ArrowUp' });
    fireEvent.keyDown(search(), { key: 'Enter' });
    expect(onPicked).toHaveBeenCalledWith(expect.objectContaining({ id: 'c1' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(field());
    expect(field().textContent).toBe('ساسامر الخطيبالرقم الضريبي 1234 · 0791234567رصيده 12.500');
  });

  it.each<[string, PickerParty, string]>([
    ['overdue', { ...samer, overdue_amount: 4 }, 'متأخر 4.000'],
    ['a credit balance shows itself', { ...samer, balance: -7.25, unapplied_credit: 0 }, 'لا متأخرات · رصيده −7.250'],
    ['unapplied credit', { ...samer, balance: 0, unapplied_credit: 5 }, 'رصيد دائن 5.000'],
  ])('chip: %s', (_name, party, chip) => {
    stubFetch(() => json(200, { data: [] }));
    render(
      <PickerHarness>
        <Mounted start={party} />
      </PickerHarness>,
    );
    expect(field().textContent).toContain(chip);
  });

  it('picking the cash row clears the customer', () => {
    stubFetch(() => json(200, { data: [] }));
    const onPicked = vi.fn();
    render(
      <PickerHarness>
        <Mounted allowCash start={samer} onPicked={onPicked} />
      </PickerHarness>,
    );
    fireEvent.click(field());
    fireEvent.keyDown(search(), { key: 'Enter' });
    expect(onPicked).toHaveBeenCalledWith(null);
  });

  it('a fetched first page with more pages notes it; the footer links to the new-party page in a new tab', async () => {
    stubFetch(() => json(200, { data: [samer], next_cursor: 'n2' }));
    render(
      <PickerHarness>
        <Mounted kind="supplier" />
      </PickerHarness>,
    );
    expect(field().textContent).toContain('اختر المورد');
    fireEvent.click(field());
    await screen.findByText('يوجد أكثر من 20 مورداً: اكتب للبحث في الجميع.');
    const link = screen.getByRole('link', { name: /مورد جديد/ });
    expect(link.getAttribute('href')).toBe('/c/co1/suppliers/new');
    expect(link.getAttribute('target')).toBe('_blank');
    expect(link.textContent).toContain('(في تبويب جديد)');
  });

  it('runs the quick-add action, or shows no footer when asked', () => {
    stubFetch(() => json(200, { data: [] }));
    const onQuickAdd = vi.fn();
    const { unmount } = render(
      <PickerHarness>
        <Mounted seed={seed} onQuickAdd={onQuickAdd} />
      </PickerHarness>,
    );
    fireEvent.click(field());
    fireEvent.click(screen.getByRole('button', { name: 'عميل جديد' }));
    expect(onQuickAdd).toHaveBeenCalledTimes(1);
    unmount();
    render(
      <PickerHarness>
        <Mounted seed={seed} onQuickAdd={null} />
      </PickerHarness>,
    );
    fireEvent.click(field());
    expect(screen.queryByText('عميل جديد')).toBeNull();
  });
});
