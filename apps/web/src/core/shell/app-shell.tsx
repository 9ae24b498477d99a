// The frame of every company page: rail (a drawer on small screens), bars,
// the offline strip, the banner stack and the page; the profile gate and the
// palette sit above everything.
import { useCallback, useEffect, useState } from 'react';
import { Outlet, useLocation, useParams } from 'react-router';
import { CompanyProvider, useCompany } from '@/core/company/company-context';
import { OfflineStrip } from '@/core/feedback/offline-strip';
import { PaletteProvider, type PaletteSource } from '@/core/palette';
import { BannerStack } from './banner-stack';
import { BottomTabs } from './bottom-tabs';
import { DocumentTitle } from './document-title';
import { Drawer } from './drawer';
import { MobileBar } from './mobile-bar';
import { NewSystemWelcome } from './new-system-welcome';
import { ProfileGate } from './profile-gate';
import { Rail } from './rail';
import { needsProfileGate } from './shell-rules';
import { SHELL_AR } from './strings';
import { TopBar } from './top-bar';

function ShellFrame() {
  const { company } = useCompany();
  const [drawerOpen, setDrawerOpen] = useState(false);
  const openDrawer = useCallback(() => setDrawerOpen(true), []);
  const closeDrawer = useCallback(() => setDrawerOpen(false), []);
  const gated = needsProfileGate(company);
  const { pathname } = useLocation();
  useEffect(() => setDrawerOpen(false), [pathname]);

  return (
    <>
      <div data-page="AppShell" inert={gated || undefined} className="min-h-dvh lg:flex">
        <a
          href="#main"
          className="sr-only z-[70] rounded-lg bg-brand-700 px-4 py-2 text-sm font-semibold text-white focus:not-sr-only focus:fixed focus:start-3 focus:top-3"
        >
          {SHELL_AR.skipLink}
        </a>
        <Rail />
        <div className="flex min-w-0 flex-1 flex-col">
          <TopBar />
          <MobileBar onMenu={openDrawer} />
          <OfflineStrip />
          <BannerStack />
          <main id="main" tabIndex={-1} className="mx-auto w-full max-w-[1440px] flex-1 p-4 pb-24 outline-none md:p-6 lg:pb-8">
            <Outlet />
          </main>
        </div>
        <BottomTabs onMore={openDrawer} />
        <Drawer open={drawerOpen} onClose={closeDrawer} />
        <NewSystemWelcome />
        <DocumentTitle />
      </div>
      {gated ? <ProfileGate /> : null}
    </>
  );
}

/** `palette` gives the command palette's local entries. */
export function AppShell(props: { palette: readonly PaletteSource[] }) {
  const { companyId = '' } = useParams();
  return (
    <CompanyProvider companyId={companyId}>
      <PaletteProvider sources={props.palette}>
        <ShellFrame />
      </PaletteProvider>
    </CompanyProvider>
  );
}
