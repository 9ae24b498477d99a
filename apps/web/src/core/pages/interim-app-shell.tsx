import { Outlet } from 'react-router';

/** The frame of the company area until the application shell is built: the page alone. */
export function AppShell() {
  return (
    <div data-page="AppShell" className="min-h-dvh">
      <main id="main" className="mx-auto max-w-7xl">
        <Outlet />
      </main>
    </div>
  );
}
