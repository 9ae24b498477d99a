import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import type { LineProduct } from '@/lib/pickers';
import { ProductTextField } from './product-text-field';
import { PickerHarness } from './testing/harness';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const rice: LineProduct = { id: 'rice', name_ar: 'أرز بسمتي', code: 'R-1', price: 1.25, type: 'product', track_stock: true, stock_qty: 9 };
const delivery: LineProduct = { id: 'del', name_ar: 'توصيل أرز', code: 'D-1', price: 2, type: 'service' };

function Mounted(props: { offerServices?: boolean; onPick?: (p: LineProduct) => void; onEnter?: () => void }) {
  const [text, setText] = useState('');
  return (
    <ProductTextField
      value={text}
      onText={setText}
      onPick={(p) => {
        setText(p.name_ar ?? '');
        props.onPick?.(p);
      }}
      offerServices={props.offerServices}
      label="وصف البند"
      inputAttrs={{ onKeyDown: (e) => e.key === 'Enter' && props.onEnter?.() }}
    />
  );
}

describe('ProductTextField', () => {
  it('suggests products for the typed text; Enter goes on until a row is highlighted', async () => {
    stubFetch(() => json(200, { data: [rice, delivery] }));
    const onPick = vi.fn();
    const onEnter = vi.fn();
    render(
      <PickerHarness>
        <Mounted onPick={onPick} onEnter={onEnter} />
      </PickerHarness>,
    );
    const input = screen.getByRole('combobox', { name: 'وصف البند' });
    fireEvent.focus(input);
    fireEvent.change(input, { target: { value: 'ارز' } });
    await waitFor(() => expect(screen.getAllByRole('option')).toHaveLength(2));
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual([
      'أرز بسمتي · R-1 · متوفر 91.250',
      'توصيل أرز · D-1 · خدمة2.000',
    ]);
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(onEnter).toHaveBeenCalledTimes(1);
    expect(onPick).not.toHaveBeenCalled();
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(onPick).toHaveBeenCalledWith(expect.objectContaining({ id: 'del' }));
    expect(onEnter).toHaveBeenCalledTimes(1);
    expect((input as HTMLInputElement).value).toBe('توصيل أرز');
  });

  it('offers goods only when services are not offered, and says when nothing matches', async () => {
    stubFetch((req) => json(200, { data: req.url.searchParams.get('q') === 'x' ? [] : [rice, delivery] }));
    render(
      <PickerHarness>
        <Mounted offerServices={false} />
      </PickerHarness>,
    );
    const input = screen.getByRole('combobox');
    fireEvent.focus(input);
    fireEvent.change(input, { target: { value: 'ارز' } });
    await waitFor(() => expect(screen.getAllByRole('option')).toHaveLength(1));
    fireEvent.change(input, { target: { value: 'x' } });
    await screen.findByText('لا منتج بهذا الاسم — يبقى بنداً حرّاً بلا مخزون.');
    fireEvent.keyDown(input, { key: 'Escape' });
    expect(screen.queryByRole('listbox')).toBeNull();
  });
});
