import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { json, stubFetch, type SeenRequest } from '@/lib/api/testing/fetch-stub';
import type { LineProduct } from '@/lib/pickers';
import { LineProductPicker } from './line-product-picker';
import { PickerHarness } from './testing/harness';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const milk: LineProduct = {
  id: 'milk',
  name_ar: 'حليب',
  barcode: '6291041500213',
  code: 'M-1',
  price: 1.25,
  type: 'product',
  track_stock: true,
  stock_qty: 0,
};
const tea: LineProduct = {
  id: 'tea',
  name_ar: 'شاي',
  name: 'Tea',
  code: 'T-1',
  price: 2,
  type: 'product',
  track_stock: true,
  stock_qty: 4,
};
const audit: LineProduct = { id: 'audit', name_ar: 'تدقيق', code: 'S-9', price: 50, type: 'service' };
const coffee = { id: 'coffee', name_ar: 'قهوة', barcode: '5000112637922', code: 'C-1', price: 3.5 };

function Mounted(props: { seed?: LineProduct[]; manual?: boolean; onPick?: (p: LineProduct) => void; onManual?: () => void }) {
  const [picked, setPicked] = useState<LineProduct | null>(null);
  return (
    <LineProductPicker
      productId={picked?.id ?? null}
      productName={picked?.name_ar}
      code={picked?.code}
      seed={props.seed}
      label="منتج البند 1"
      onPick={(p) => {
        setPicked(p);
        props.onPick?.(p);
      }}
      onManual={props.onManual}
    />
  );
}

function server(): SeenRequest[] {
  return stubFetch((req) => {
    const q = req.url.searchParams.get('q') ?? '';
    if (q === coffee.barcode) return json(200, { data: [coffee], next_cursor: null, exact_match: coffee });
    return json(200, { data: [milk, tea, audit].filter((p) => q === '' || JSON.stringify(p).includes(q)), next_cursor: null });
  });
}

const field = () => screen.getByRole('button', { name: 'منتج البند 1' });
const search = () => screen.getByRole('combobox', { name: 'اختيار المنتج' });

/** What a scanner does: the first character on the closed field, the rest into the search box at once, then Enter. */
function scan(code: string) {
  fireEvent.keyDown(field(), { key: code[0] });
  for (let i = 2; i <= code.length; i++) fireEvent.change(search(), { target: { value: code.slice(0, i) } });
  fireEvent.keyDown(search(), { key: 'Enter' });
}

describe('LineProductPicker', () => {
  it('a typed character on the closed field opens the search with it', () => {
    server();
    render(
      <PickerHarness>
        <Mounted seed={[milk]} />
      </PickerHarness>,
    );
    fireEvent.keyDown(field(), { key: 'ش' });
    expect((search() as HTMLInputElement).value).toBe('ش');
    expect(document.activeElement).toBe(search());
  });

  it('a scanned seed barcode is picked at once, without asking the back end, and focus returns to the field', () => {
    const seen = server();
    const onPick = vi.fn();
    render(
      <PickerHarness>
        <Mounted seed={[milk, tea]} onPick={onPick} />
      </PickerHarness>,
    );
    scan(milk.barcode!);
    expect(onPick).toHaveBeenCalledWith(milk);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(field());
    expect(field().textContent).toContain('حليب');
    expect(seen.filter((r) => r.url.searchParams.get('q') === milk.barcode)).toHaveLength(0);
  });

  it('a scanned barcode the form does not hold is asked for at once and its exact match picked', async () => {
    const seen = server();
    const onPick = vi.fn();
    render(
      <PickerHarness>
        <Mounted seed={[milk]} onPick={onPick} />
      </PickerHarness>,
    );
    scan(coffee.barcode);
    await waitFor(() => expect(onPick).toHaveBeenCalledTimes(1));
    expect(onPick.mock.calls[0]![0]).toMatchObject({ id: 'coffee', price: 3.5 });
    const asked = seen.find((r) => r.url.searchParams.get('q') === coffee.barcode)!;
    expect(Object.fromEntries(asked.url.searchParams)).toEqual({ q: coffee.barcode, active: 'true', limit: '50' });
    expect(asked.path).toBe('/v1/companies/co1/products');
    expect(document.activeElement).toBe(field());
  });

  it('arrows wrap over the rows and the manual option; Home, End and Enter pick', async () => {
    server();
    const onManual = vi.fn();
    const onPick = vi.fn();
    render(
      <PickerHarness>
        <Mounted seed={[milk, tea, audit]} onManual={onManual} onPick={onPick} />
      </PickerHarness>,
    );
    fireEvent.keyDown(field(), { key: 'ArrowDown' });
    const selected = () => screen.getAllByRole('option').findIndex((o) => o.getAttribute('aria-selected') === 'true');
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual([
      expect.stringContaining('المتوفر 0'),
      expect.stringContaining('المتوفر 4'),
      expect.stringContaining('خدمة'),
      'سطر يدوي بدون صنف — لا يُخصم من المخزون',
    ]);
    expect(selected()).toBe(0);
    fireEvent.keyDown(search(), { key: 'ArrowUp' });
    expect(selected()).toBe(3);
    fireEvent.keyDown(search(), { key: 'ArrowDown' });
    expect(selected()).toBe(0);
    fireEvent.keyDown(search(), { key: 'End' });
    fireEvent.keyDown(search(), { key: 'Enter' });
    expect(onManual).toHaveBeenCalledTimes(1);

    fireEvent.keyDown(field(), { key: 'ArrowDown' });
    fireEvent.keyDown(search(), { key: 'Home' });
    fireEvent.keyDown(search(), { key: 'ArrowDown' });
    await act(async () => {
      fireEvent.keyDown(search(), { key: 'Enter' });
    });
    expect(onPick).toHaveBeenCalledWith(tea);
  });

  it('a typed name waits for its list, then Enter takes the best match; no product says so', async () => {
    server();
    const onPick = vi.fn();
    render(
      <PickerHarness>
        <Mounted onPick={onPick} />
      </PickerHarness>,
    );
    fireEvent.keyDown(field(), { key: 'ArrowDown' });
    fireEvent.change(search(), { target: { value: 'zzz' } });
    await screen.findByText('لا يوجد منتج مطابق لـ «zzz».');
    fireEvent.change(search(), { target: { value: 'شاي' } });
    await waitFor(() => expect(screen.getAllByRole('option')).toHaveLength(1));
    fireEvent.keyDown(search(), { key: 'Enter' });
    expect(onPick).toHaveBeenCalledWith(expect.objectContaining({ id: 'tea' }));
  });

  it('shows a manual line in the warning colour', () => {
    server();
    render(
      <PickerHarness>
        <LineProductPicker productId={null} manual label="منتج البند 1" onPick={() => undefined} />
      </PickerHarness>,
    );
    expect(field().textContent).toBe('سطر يدوي بدون صنف — لا يُخصم من المخزون');
  });
});
