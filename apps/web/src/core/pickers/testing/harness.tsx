// Mounts picker components the way a company page does: query cache, API scope and router.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { ApiScopeProvider } from '@/core/api/company-seam';

export const COMPANY = 'co1';

export function PickerHarness({ children }: { children: ReactNode }) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return (
    <QueryClientProvider client={client}>
      <ApiScopeProvider companyId={COMPANY} userId="u1">
        <MemoryRouter>
          <div dir="rtl">{children}</div>
        </MemoryRouter>
      </ApiScopeProvider>
    </QueryClientProvider>
  );
}
