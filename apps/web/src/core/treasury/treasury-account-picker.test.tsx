import { cleanup, render, screen, waitFor, fireEvent } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { PickerHarness } from '@/core/pickers/testing/harness';
import { TreasuryAccountPicker } from './treasury-account-picker';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const rows = [
  { id: 'c1', kind: 'cash', name: 'الصندوق', code: '1110-01', balance: 100, is_default: true, registered: true },
  { id: 'c2', kind: 'cash', name: 'صندوق الفرع', code: '1110-02', balance: 5.5, registered: true },
  { id: 'b1', kind: 'bank', name: 'البنك العربي', code: '1120-01', balance: -2, registered: true },
];

function Mounted({ exclude, start = null }: { exclude?: string; start?: string | null }) {
  const [value, setValue] = useState<string | null>(start);
  return (
    <>
      <TreasuryAccountPicker kind="cash" value={value} onChange={(id) => setValue(id)} excludeId={exclude} />
      <output>{value ?? 'none'}</output>
    </>
  );
}

describe('TreasuryAccountPicker', () => {
  it('lists one kind, preselects the default, and changes', async () => {
    const seen = stubFetch(() => json(200, { data: rows, unposted_open_sessions: {} }));
    render(
      <PickerHarness>
        <Mounted />
      </PickerHarness>,
    );
    await waitFor(() => expect(screen.getByRole('status').textContent).toBe('c1'));
    expect(seen[0]!.path).toBe('/v1/companies/co1/treasury-accounts');
    const select = screen.getByRole('combobox', { name: 'الصندوق' });
    expect([...select.querySelectorAll('option')].map((o) => o.textContent)).toEqual([
      'الصندوق · 1110-01 — 100.000',
      'صندوق الفرع · 1110-02 — 5.500',
    ]);
    fireEvent.change(select, { target: { value: 'c2' } });
    expect(screen.getByRole('status').textContent).toBe('c2');
  });

  it('without the excluded default it takes the next account; a chosen account stays', async () => {
    stubFetch(() => json(200, { data: rows }));
    render(
      <PickerHarness>
        <Mounted exclude="c1" />
      </PickerHarness>,
    );
    await waitFor(() => expect(screen.getByRole('status').textContent).toBe('c2'));
    cleanup();
    render(
      <PickerHarness>
        <Mounted start="c2" />
      </PickerHarness>,
    );
    await screen.findByRole('combobox');
    expect(screen.getByRole('status').textContent).toBe('c2');
  });
});
