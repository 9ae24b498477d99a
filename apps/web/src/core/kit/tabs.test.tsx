import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { activeLinkTab, UTabs } from './tabs';

afterEach(cleanup);

describe('UTabs', () => {
  it('moves with the arrows the right-to-left way and chooses the tab it lands on', () => {
    const changes: string[] = [];
    function Tabs() {
      const [value, setValue] = useState('all');
      return (
        <div dir="rtl">
          <UTabs
            label="الحالة"
            value={value}
            onChange={(id) => {
              changes.push(id);
              setValue(id);
            }}
            tabs={[
              { id: 'all', label: 'الكل', count: 12 },
              { id: 'draft', label: 'مسودة', count: 2 },
              { id: 'paid', label: 'مدفوعة' },
            ]}
          />
        </div>
      );
    }
    render(<Tabs />);
    const all = screen.getByRole('tab', { name: /الكل/ });
    expect(all.getAttribute('aria-selected')).toBe('true');
    fireEvent.keyDown(all, { key: 'ArrowLeft' });
    expect(document.activeElement?.textContent).toBe('مسودة2');
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowRight' });
    fireEvent.keyDown(document.activeElement!, { key: 'End' });
    expect(changes).toEqual(['draft', 'all', 'paid']);
    expect(screen.getByRole('tab', { name: 'مدفوعة' }).getAttribute('tabindex')).toBe('0');
  });
});

it.each<[string, number]>([
  ['/invoices', 0],
  ['/invoices/x', 0],
  ['/invoices/drafts', 1],
  ['/invoicesx', -1],
  ['/inventory/transfer', 2],
])('link tab for %s is %i', (path, want) => {
  const tabs = [
    { to: '/invoices', label: 'a' },
    { to: '/invoices/drafts', label: 'b' },
    { to: '/inventory/count', label: 'c', activeOn: ['/inventory/transfer'] },
  ];
  expect(activeLinkTab(tabs, path)).toBe(want);
});
