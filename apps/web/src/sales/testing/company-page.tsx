// Mounts a company page the way the app does: query cache, account, router
// under /c/<company>, company context and the toasts.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { CompanyProvider } from '@/core/company/company-context';
import { AccountProvider } from '@/core/session/account';
import type { Me, MeCompany } from '@/core/api/me';

export const CO = '5b0e7c1e-8a51-4f0c-9a3e-2d6f1b7c9e40';

export interface MountOptions {
  role?: string;
  permissions?: string[] | null;
  company?: Partial<MeCompany>;
  /** Other routes the page may navigate to (company-relative path → element). */
  others?: Record<string, ReactElement>;
}

export function mountCompanyPage(path: string, url: string, element: ReactElement, options: MountOptions = {}) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const me: Me = {
    user: { id: 'u1', email: 'owner@alnoor.example' },
    companies: [{ id: CO, name: 'Alnoor', role: options.role ?? 'owner', permissions: options.permissions ?? null, ...options.company }],
  };
  const wrap = (el: ReactElement) => <CompanyProvider companyId={CO}>{el}</CompanyProvider>;
  const router = createMemoryRouter(
    [
      { path: `/c/:companyId/${path}`, element: wrap(element) },
      ...Object.entries(options.others ?? {}).map(([p, el]) => ({ path: `/c/:companyId/${p}`, element: wrap(el) })),
      { path: '*', element: <p data-testid="elsewhere">elsewhere</p> },
    ],
    { initialEntries: [`/c/${CO}/${url}`] },
  );
  const view = render(
    <QueryClientProvider client={client}>
      <AccountProvider account={me}>
        <div dir="rtl">
          <RouterProvider router={router} />
        </div>
      </AccountProvider>
    </QueryClientProvider>,
  );
  return { ...view, client, router };
}

/** The path a request went to, without the company prefix. */
export function companyResource(path: string): string {
  return path.replace(`/v1/companies/${CO}/`, '');
}
