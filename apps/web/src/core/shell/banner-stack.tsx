import { ChevronDown, TriangleAlert } from 'lucide-react';
import { useId, useState } from 'react';
import { useBanners } from './banner-store';
import { BANNERS_REGION_AR } from './strings';

/**
 * One collapsed warning line joining the registered banners' labels, which
 * expands to the banners themselves. Expanded, the line names only the stack:
 * each banner shows its own title once. Renders nothing while none is registered.
 */
export function BannerStack() {
  const banners = useBanners();
  const [open, setOpen] = useState(false);
  const panelId = useId();
  if (banners.length === 0) return null;

  return (
    <section
      aria-label={BANNERS_REGION_AR}
      className="border-b border-amber-200 bg-amber-50 text-amber-950 dark:border-amber-900 dark:bg-amber-950/40 dark:text-amber-100"
    >
      <button
        type="button"
        aria-expanded={open}
        aria-controls={panelId}
        onClick={() => setOpen((was) => !was)}
        className="flex w-full items-center gap-2 px-4 py-2 text-start text-sm font-medium"
      >
        <TriangleAlert aria-hidden="true" className="size-4 shrink-0" />
        <span className="min-w-0 flex-1 truncate">{open ? BANNERS_REGION_AR : banners.map((b) => b.label).join(' · ')}</span>
        {banners.length > 1 && (
          <span className="rounded-full bg-amber-200 px-2 text-xs tabular-nums dark:bg-amber-800" dir="ltr">
            {banners.length}
          </span>
        )}
        <ChevronDown aria-hidden="true" className={`size-4 shrink-0 transition-transform ${open ? 'rotate-180' : ''}`} />
      </button>
      <div id={panelId} hidden={!open} className="space-y-2 px-4 pb-3">
        {banners.map((banner) => (
          <div key={banner.key} data-banner={banner.key}>
            {banner.content ?? <p className="text-sm">{banner.label}</p>}
          </div>
        ))}
      </div>
    </section>
  );
}
