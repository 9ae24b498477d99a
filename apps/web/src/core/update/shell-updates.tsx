import { UpdateBanner } from './update-banner';
import { UpdateRequiredNotice } from './update-required-notice';
import { useVersionRequirement } from './version-requirement';

/**
 * Everything the shell mounts once for self-update: the banner (with the
 * periodic checks) and the update-required notice for the fetched app
 * configuration (undefined while it loads).
 */
export function ShellUpdates({ appConfig }: { appConfig: unknown }) {
  const requirement = useVersionRequirement(appConfig);
  return (
    <>
      <UpdateBanner />
      <UpdateRequiredNotice requirement={requirement} />
    </>
  );
}
