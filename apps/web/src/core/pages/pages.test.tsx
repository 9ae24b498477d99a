import { cleanup, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, describe, expect, it } from 'vitest';
import { ComingSoon, ComingSoonState } from './coming-soon';
import { currentSystemDashboard } from './current-system';
import { InterimPage } from './interim-page';
import { setSoonLookup } from './soon-lookup';
import { Splash } from './splash';

const ID = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';

function soonAt(id: string) {
  const router = createMemoryRouter([{ path: '/c/:companyId/soon/:id', element: <ComingSoon /> }], {
    initialEntries: [`/c/${ID}/soon/${id}`],
  });
  render(<RouterProvider router={router} />);
}

afterEach(() => {
  cleanup();
});

describe('ComingSoon', () => {
  it('names the screen from the navigation catalogue', () => {
    const undo = setSoonLookup((id) => (id === 'payroll' ? { label: 'كشف الرواتب', group: 'الموارد البشرية والرواتب' } : undefined));
    soonAt('payroll');
    undo();
    expect(screen.getByRole('heading', { level: 1, name: 'كشف الرواتب' })).toBeTruthy();
    expect(screen.getByText('الموارد البشرية والرواتب')).toBeTruthy();
    expect(screen.getByRole('heading', { level: 2, name: 'هذه الشاشة تنتقل إلى الواجهة الجديدة قريباً' })).toBeTruthy();
    expect(screen.getByText(/^ما زالت «كشف الرواتب» تعمل كما هي في التطبيق الحالي/)).toBeTruthy();
    expect(screen.getByRole('link', { name: 'الرئيسية' }).getAttribute('href')).toBe(`/c/${ID}/dashboard`);
    // The default settings configure no current system, so nothing offers to open it.
    expect(screen.queryByRole('link', { name: 'افتح التطبيق الحالي' })).toBeNull();
  });

  it('offers the current system only when one is configured', () => {
    const router = createMemoryRouter([
      { path: '*', element: <ComingSoonState label="الرواتب" current={currentSystemDashboard('https://app.example')} /> },
    ]);
    render(<RouterProvider router={router} />);
    const open = screen.getByRole('link', { name: 'افتح التطبيق الحالي' });
    expect(open.getAttribute('href')).toBe('https://app.example/dashboard');
    expect(open.getAttribute('target')).toBe('_blank');
  });

  it('is "قريباً" for an unknown screen, even when the lookup throws', () => {
    const undo = setSoonLookup(() => {
      throw new Error('catalogue broken');
    });
    const error = console.error;
    console.error = () => {};
    try {
      soonAt('mystery');
    } finally {
      console.error = error;
      undo();
    }
    expect(screen.getByRole('heading', { level: 1, name: 'قريباً' })).toBeTruthy();
  });
});

describe('InterimPage', () => {
  it('shows the header and the soon state under the page name', () => {
    const router = createMemoryRouter([{ path: '*', element: <InterimPage page="CashierPage" /> }]);
    render(<RouterProvider router={router} />);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('الكاشيرقريباً');
    expect(document.querySelector('[data-page="CashierPage"]')).not.toBeNull();
  });
});

describe('Splash', () => {
  it('is busy and shows the wordmark, or what it is given', () => {
    render(<Splash />);
    expect(screen.getByRole('img', { name: 'قلمور' }).getAttribute('height')).toBe('48');
    cleanup();
    render(<Splash>اختبار</Splash>);
    expect(screen.getByText('اختبار').closest('[aria-busy="true"]')).not.toBeNull();
    expect(screen.queryByRole('img', { name: 'قلمور' })).not.toBeNull();
  });
});

describe('currentSystemDashboard', () => {
  it.each([
    [null, null],
    ['https://app.example', 'https://app.example/dashboard'],
    ['https://app.example/', 'https://app.example/dashboard'],
  ])('%j gives %j', (base, want) => {
    expect(currentSystemDashboard(base)).toBe(want);
  });
});
