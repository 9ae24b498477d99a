// The self-update banner and the update-required notice, fed with the back end's
// version policy. Loaded only inside the desktop host.
import { ShellUpdates } from '@/core/update/shell-updates';
import { VERSION_POLICY_REFETCH_MS } from '@/core/update/update-scheduler';
import { useAppConfig } from '@/core/api/app-config';

export default function DesktopUpdates() {
  const appConfig = useAppConfig({ pollInterval: VERSION_POLICY_REFETCH_MS });
  return <ShellUpdates appConfig={appConfig.data} />;
}
