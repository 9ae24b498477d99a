import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { AccountProvider } from '@/core/session/account';
import { ACTIVE_COMPANY_KEY } from '@/core/session/active-company';
import type { Me } from '@/core/api/me';
import { CompanyProvider, useCompany } from './company-context';

const A = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';
const B = '1a2b3c4d-5e6f-4a1b-8c2d-3e4f5a6b7c8d';

const me: Me = {
  user: { id: 'u1', email: 'owner@alnoor.example' },
  companies: [
    { id: A, name: 'Alnoor', name_ar: 'شركة النور', role: 'cashier', modules: ['pos'] },
    { id: B, name: 'Other', role: 'owner', modules: null },
  ],
};

function Probe() {
  const c = useCompany();
  const location = useLocation();
  return (
    <div>
      <span data-testid="id">{c.companyId}</span>
      <span data-testid="facts">
        {[c.can('pos.view'), c.can('settings.company'), c.hasModule('payroll'), c.hasModule('sales'), c.isOwner].join(',')}
      </span>
      <span data-testid="path">{location.pathname}</span>
      <button onClick={() => c.switchTo(B)}>switch</button>
      <button onClick={() => c.switchTo('not-mine')}>nowhere</button>
    </div>
  );
}

function mount(companyId: string) {
  return render(
    <AccountProvider account={me}>
      <MemoryRouter initialEntries={[`/c/${companyId}/invoices`]}>
        <Routes>
          <Route
            path="/c/:companyId/*"
            element={
              <CompanyProvider companyId={companyId}>
                <Probe />
              </CompanyProvider>
            }
          />
        </Routes>
      </MemoryRouter>
    </AccountProvider>,
  );
}

describe('CompanyProvider', () => {
  beforeEach(() => localStorage.clear());
  afterEach(cleanup);

  it('answers for the role and modules of the company of the URL and remembers it', () => {
    mount(A.toUpperCase());
    expect(screen.getByTestId('id').textContent).toBe(A);
    expect(screen.getByTestId('facts').textContent).toBe('true,false,false,true,false');
    expect(localStorage.getItem(ACTIVE_COMPANY_KEY)).toBe(A);
  });

  it('switches only to a company of the account, landing on its dashboard', () => {
    mount(A);
    fireEvent.click(screen.getByText('nowhere'));
    expect(screen.getByTestId('path').textContent).toBe(`/c/${A}/invoices`);
    fireEvent.click(screen.getByText('switch'));
    expect(localStorage.getItem(ACTIVE_COMPANY_KEY)).toBe(B);
    expect(screen.getByTestId('path').textContent).toBe(`/c/${B}/dashboard`);
  });

  it('refuses to be read outside the provider', () => {
    const quiet = console.error;
    console.error = () => {};
    try {
      expect(() =>
        render(
          <MemoryRouter>
            <Probe />
          </MemoryRouter>,
        ),
      ).toThrow('useCompany outside CompanyProvider');
    } finally {
      console.error = quiet;
    }
  });
});
