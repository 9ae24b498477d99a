import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { RowMenu } from './row-menu';

afterEach(cleanup);

describe('RowMenu', () => {
  function open() {
    const voided = vi.fn();
    render(
      <MemoryRouter>
        <div dir="rtl">
          <RowMenu
            items={[
              { label: 'فتح', to: '/invoices/1' },
              { label: 'تعطيل', onSelect: () => undefined, disabled: true },
              { label: 'إلغاء', onSelect: voided, tone: 'danger' },
            ]}
          />
        </div>
      </MemoryRouter>,
    );
    const button = screen.getByRole('button', { name: 'خيارات' });
    act(() => {
      fireEvent.click(button);
    });
    return { button, voided, menu: () => screen.queryByRole('menu') };
  }

  it('opens on its first item and moves with arrows, Home and End past disabled items', () => {
    const { button } = open();
    expect(button.getAttribute('aria-expanded')).toBe('true');
    const focused = () => document.activeElement?.textContent;
    expect(focused()).toBe('فتح');
    const key = (k: string) => fireEvent.keyDown(document.activeElement!, { key: k });
    key('ArrowDown');
    expect(focused()).toBe('إلغاء');
    key('ArrowDown');
    expect(focused()).toBe('فتح');
    key('ArrowUp');
    expect(focused()).toBe('إلغاء');
    key('Home');
    expect(focused()).toBe('فتح');
    key('End');
    expect(focused()).toBe('إلغاء');
  });

  it.each(['Escape', 'Tab'])('%s closes it and gives focus back to the button', (k) => {
    const { button, menu } = open();
    fireEvent.keyDown(document.activeElement!, { key: k });
    expect(menu()).toBeNull();
    expect(document.activeElement).toBe(button);
  });

  it('choosing an action closes the menu, returns focus and runs it', () => {
    const { button, voided, menu } = open();
    fireEvent.click(screen.getByRole('menuitem', { name: 'إلغاء' }));
    expect(menu()).toBeNull();
    expect(document.activeElement).toBe(button);
    expect(voided).toHaveBeenCalledTimes(1);
  });
});
