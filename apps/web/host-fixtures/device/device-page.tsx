// Test-only page: the app's settings page on its device section, with the
// providers it needs and nothing else. The account and the print context are
// given here (the company's print context is put in the query cache as the
// back end would answer it), so the page only talks to the host.
import '@/styles/main.css';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { MemoryRouter, Route, Routes } from 'react-router';
import { CompanyProvider } from '@/core/company/company-context';
import { Toaster } from '@/core/feedback/toaster';
import { printContextQueryOptions } from '@/core/print/api/print-context';
import { AccountProvider } from '@/core/session/account';
import type { Me } from '@/core/api/me';
import { SAMPLE_COMPANY_ID, SAMPLE_PRINT_CONTEXT } from '@/lib/documents/testing/sample-records';
import { SettingsPage } from '@/settings/pages/settings-page';
import { startAgent } from '../driver/agent';

const ACCOUNT: Me = {
  user: { id: 'host-fixture-user', email: 'owner@alnoor.example' },
  companies: [{ id: SAMPLE_COMPANY_ID, name: 'Alnoor', role: 'owner' }],
};

const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
queryClient.setQueryData(printContextQueryOptions(SAMPLE_COMPANY_ID).queryKey, SAMPLE_PRINT_CONTEXT);

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <QueryClientProvider client={queryClient}>
      <AccountProvider account={ACCOUNT}>
        <MemoryRouter initialEntries={[`/c/${SAMPLE_COMPANY_ID}/settings/device`]}>
          <Routes>
            <Route
              path="/c/:companyId/settings/:section"
              element={
                <CompanyProvider companyId={SAMPLE_COMPANY_ID}>
                  <SettingsPage />
                </CompanyProvider>
              }
            />
          </Routes>
        </MemoryRouter>
      </AccountProvider>
    </QueryClientProvider>
    <Toaster />
  </StrictMode>,
);

void startAgent();
