import { act, cleanup, render } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, describe, expect, it } from 'vitest';
import { PageHeader } from '@/core/pages/page-header';
import { Crumb } from './crumb';
import { documentTitle, pageTitleParts, resetPageTitle, type DocumentTitleInput } from './page-title';

afterEach(() => {
  cleanup();
  resetPageTitle();
});

describe('documentTitle', () => {
  it.each<[DocumentTitleInput, string]>([
    [
      { record: 'INV-0012', section: 'الفواتير', header: 'فاتورة', navPage: 'الفواتير', navGroup: 'المبيعات وإدارة العملاء' },
      'INV-0012 · الفواتير · قلمور',
    ],
    [{ record: 'INV-0012' }, 'INV-0012 · قلمور'],
    [{ record: '  ', section: 'الفواتير', header: 'فاتورة جديدة', navPage: 'الفواتير' }, 'فاتورة جديدة · قلمور'],
    [{ navPage: 'الفواتير', navGroup: 'المبيعات وإدارة العملاء' }, 'الفواتير · المبيعات وإدارة العملاء · قلمور'],
    [{ navPage: 'المشاريع', navGroup: 'المشاريع' }, 'المشاريع · قلمور'],
    [{ navGroup: 'الإعدادات والإدارة' }, 'الإعدادات والإدارة · قلمور'],
    [{}, 'قلمور'],
  ])('%j gives %j', (input, want) => {
    expect(documentTitle(input)).toBe(want);
  });
});

describe('page title store', () => {
  it('merges what the crumb and the header publish, and forgets them on unmount', () => {
    const view = render(
      <MemoryRouter>
        <Crumb items={[{ label: 'الفواتير', to: '/invoices' }, { label: 'INV-0012' }]} />
        <PageHeader title="فاتورة مبيعات" />
      </MemoryRouter>,
    );
    expect(pageTitleParts()).toEqual({ record: 'INV-0012', section: 'الفواتير', header: 'فاتورة مبيعات' });
    expect(documentTitle(pageTitleParts())).toBe('INV-0012 · الفواتير · قلمور');
    view.rerender(
      <MemoryRouter>
        <PageHeader title="فاتورة مبيعات" />
      </MemoryRouter>,
    );
    expect(pageTitleParts()).toEqual({ header: 'فاتورة مبيعات' });
    act(() => view.unmount());
    expect(pageTitleParts()).toEqual({});
  });
});
