// The rail as a modal panel on small screens.
import { X } from 'lucide-react';
import { useRef } from 'react';
import { useFocusTrap } from './focus-trap';
import { RailContent } from './rail';
import { SHELL_AR } from './strings';
import { ICON_BUTTON } from './styles';

export function Drawer({ open, onClose }: { open: boolean; onClose: () => void }) {
  const panel = useRef<HTMLDivElement | null>(null);
  useFocusTrap(panel, open, { onEscape: onClose });
  if (!open) return null;
  return (
    <div className="fixed inset-0 z-50 lg:hidden">
      <div aria-hidden="true" className="absolute inset-0 bg-zinc-950/40" onClick={onClose} />
      <div
        ref={panel}
        role="dialog"
        aria-modal="true"
        aria-label={SHELL_AR.mainMenu}
        className="absolute inset-y-0 start-0 flex w-[min(20rem,88vw)] flex-col bg-white shadow-xl dark:bg-zinc-900"
      >
        <div className="absolute end-2 top-2 z-10">
          <button type="button" onClick={onClose} aria-label={SHELL_AR.closeMenu} className={ICON_BUTTON}>
            <X aria-hidden="true" size={18} />
          </button>
        </div>
        <RailContent compact={false} onNavigate={onClose} />
      </div>
    </div>
  );
}
