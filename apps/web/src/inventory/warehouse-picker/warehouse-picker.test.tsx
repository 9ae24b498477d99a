import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { PickerHarness } from '@/core/pickers/testing/harness';
import { WarehousePicker } from './warehouse-picker';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const data = [
  { id: 'w1', name: 'Branch', name_ar: 'الفرع' },
  { id: 'w2', name: 'Main', name_ar: 'المستودع', is_default: true },
  { id: 'w3', name: 'Old', is_active: false },
];

function Mounted({ all }: { all?: boolean }) {
  const [value, setValue] = useState<string | null>(null);
  return (
    <>
      <WarehousePicker value={value} onChange={(id) => setValue(id)} all={all} />
      <output>{value ?? 'none'}</output>
    </>
  );
}

const labels = () => [...screen.getByRole('combobox').querySelectorAll('option')].map((o) => o.textContent);

describe('WarehousePicker', () => {
  it('labels active warehouses, marks the default and chooses it', async () => {
    stubFetch(() => json(200, { data }));
    render(
      <PickerHarness>
        <Mounted />
      </PickerHarness>,
    );
    await waitFor(() => expect(screen.getByRole('status').textContent).toBe('w2'));
    expect(labels()).toEqual(['الفرع', 'المستودع (الرئيسي)']);
  });

  it('the "all" variant offers every warehouse and chooses nothing', async () => {
    stubFetch(() => json(200, { data }));
    render(
      <PickerHarness>
        <Mounted all />
      </PickerHarness>,
    );
    await screen.findByRole('combobox');
    expect(labels()).toEqual(['كل المستودعات', 'الفرع', 'المستودع (الرئيسي)']);
    expect(screen.getByRole('status').textContent).toBe('none');
  });
});
