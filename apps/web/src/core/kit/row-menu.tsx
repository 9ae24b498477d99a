// The kebab menu of a row: actions and links, keyboard first.
import { EllipsisVertical, type LucideIcon } from 'lucide-react';
import { useEffect, useId, useLayoutEffect, useRef, useState, type CSSProperties, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';
import { AppLink } from '@/core/routing/app-link';
import { buttonClass } from './button-styles';
import { ROW_MENU_AR } from './strings';

interface ItemBase {
  label: string;
  icon?: LucideIcon;
}

export interface RowMenuAction extends ItemBase {
  onSelect: () => unknown;
  tone?: 'danger';
  disabled?: boolean;
}

export interface RowMenuLink extends ItemBase {
  /** Company-relative path. */
  to: string;
}

export type RowMenuItem = RowMenuAction | RowMenuLink;

const isLink = (item: RowMenuItem): item is RowMenuLink => 'to' in item;

const ITEM =
  'flex w-full items-center gap-2 rounded-md px-3 py-2 text-start text-sm outline-none hover:bg-zinc-100 focus-visible:bg-zinc-100 disabled:cursor-not-allowed disabled:opacity-50 dark:hover:bg-zinc-800 dark:focus-visible:bg-zinc-800';

const GAP = 4;

function place(button: HTMLElement, menu: HTMLElement): CSSProperties {
  const r = button.getBoundingClientRect();
  const width = menu.offsetWidth;
  const height = menu.offsetHeight;
  const rtl = button.closest('[dir]')?.getAttribute('dir') !== 'ltr';
  // The menu hangs from the button's inline start edge towards the row.
  let left = rtl ? r.left : r.right - width;
  left = Math.min(Math.max(GAP, left), Math.max(GAP, window.innerWidth - width - GAP));
  const below = r.bottom + GAP;
  const top = below + height > window.innerHeight && r.top - GAP - height >= 0 ? r.top - GAP - height : below;
  return { position: 'fixed', top, left };
}

export function RowMenu(props: { items: readonly RowMenuItem[]; label?: string }) {
  const [open, setOpen] = useState(false);
  const [style, setStyle] = useState<CSSProperties>({ position: 'fixed', visibility: 'hidden' });
  const firstFocus = useRef<'first' | 'last'>('first');
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const menuId = useId();
  const items = props.items;

  const entries = (): HTMLElement[] => Array.from(menu.current?.querySelectorAll<HTMLElement>('[role="menuitem"]:not([disabled])') ?? []);

  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) button.current?.focus();
  };

  useLayoutEffect(() => {
    if (!open || !button.current || !menu.current) return;
    setStyle(place(button.current, menu.current));
    const list = entries();
    (firstFocus.current === 'first' ? list[0] : list[list.length - 1])?.focus();
  }, [open]);

  useEffect(() => {
    if (!open) return;
    const outside = (event: Event) => {
      const target = event.target as Node | null;
      if (target && (menu.current?.contains(target) || button.current?.contains(target))) return;
      setOpen(false);
    };
    const dismiss = () => setOpen(false);
    document.addEventListener('pointerdown', outside);
    window.addEventListener('resize', dismiss);
    window.addEventListener('scroll', dismiss, true);
    return () => {
      document.removeEventListener('pointerdown', outside);
      window.removeEventListener('resize', dismiss);
      window.removeEventListener('scroll', dismiss, true);
    };
  }, [open]);

  if (items.length === 0) return null;

  const onMenuKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const list = entries();
    const at = list.indexOf(document.activeElement as HTMLElement);
    let next: number | null = null;
    switch (event.key) {
      case 'ArrowDown':
        next = at < 0 ? 0 : (at + 1) % list.length;
        break;
      case 'ArrowUp':
        next = at < 0 ? list.length - 1 : (at - 1 + list.length) % list.length;
        break;
      case 'Home':
        next = 0;
        break;
      case 'End':
        next = list.length - 1;
        break;
      case 'Escape':
      case 'Tab':
        event.preventDefault();
        close(true);
        return;
      default:
        return;
    }
    event.preventDefault();
    list[next]?.focus();
  };

  const onButtonKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    firstFocus.current = event.key === 'ArrowDown' ? 'first' : 'last';
    setOpen(true);
  };

  return (
    <>
      <button
        ref={button}
        type="button"
        aria-label={props.label ?? ROW_MENU_AR}
        title={props.label ?? ROW_MENU_AR}
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? menuId : undefined}
        className={buttonClass({ variant: 'ghost', size: 'sm', iconOnly: true })}
        onClick={() => {
          firstFocus.current = 'first';
          setOpen((was) => !was);
        }}
        onKeyDown={onButtonKey}
      >
        <EllipsisVertical aria-hidden="true" size={16} />
      </button>
      {open
        ? createPortal(
            <div
              ref={menu}
              id={menuId}
              role="menu"
              aria-label={props.label ?? ROW_MENU_AR}
              style={style}
              className="z-50 grid min-w-44 gap-0.5 rounded-xl border border-zinc-200 bg-white p-1 shadow-lg dark:border-zinc-700 dark:bg-zinc-900"
              onKeyDown={onMenuKey}
              // The menu lives in a portal, but React still bubbles its clicks to the row.
              onClick={(e) => e.stopPropagation()}
            >
              {items.map((item, i) => {
                const Icon = item.icon;
                const glyph = Icon ? <Icon aria-hidden="true" size={16} /> : null;
                if (isLink(item)) {
                  return (
                    <AppLink key={i} role="menuitem" tabIndex={-1} to={item.to} className={ITEM} onClick={() => close(false)}>
                      {glyph}
                      {item.label}
                    </AppLink>
                  );
                }
                return (
                  <button
                    key={i}
                    type="button"
                    role="menuitem"
                    tabIndex={-1}
                    disabled={item.disabled}
                    className={`${ITEM} ${item.tone === 'danger' ? 'text-red-600 dark:text-red-400' : ''}`}
                    onClick={() => {
                      close(true);
                      item.onSelect();
                    }}
                  >
                    {glyph}
                    {item.label}
                  </button>
                );
              })}
            </div>,
            document.body,
          )
        : null}
    </>
  );
}
