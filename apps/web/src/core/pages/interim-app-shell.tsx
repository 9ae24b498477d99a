import { Outlet, useParams } from 'react-router';
import { CompanyProvider } from '@/core/company/company-context';

/**
 * The frame of the company area until the application shell is built: the company
 * context and the page alone.
 */
export function AppShell() {
  const { companyId = '' } = useParams();
  return (
    <CompanyProvider companyId={companyId}>
      <div data-page="AppShell" className="min-h-dvh">
        <main id="main" className="mx-auto max-w-7xl">
          <Outlet />
        </main>
      </div>
    </CompanyProvider>
  );
}
