// The page kit's button: variants and sizes, an optional icon or icon-only
// form, a busy state that never flickers, and "soon" buttons.
import { LoaderCircle, type LucideIcon } from 'lucide-react';
import { useCallback, useEffect, useRef, type ButtonHTMLAttributes, type MouseEvent, type ReactNode, type Ref } from 'react';
import { AppLink, type AppLinkProps } from '@/core/routing/app-link';
import { buttonClass, type ButtonSize, type ButtonVariant } from './button-styles';
import { SOON_TAG_AR, SOON_TITLE_SUFFIX_AR } from './strings';
import { useActionLock, useHeldBusy } from './use-action-lock';

export interface ButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'children'> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  icon?: LucideIcon;
  /** Without children: the accessible name and title of an icon-only button. */
  label?: string;
  /** The caller's own busy state (held at least 400 ms once shown). */
  busy?: boolean;
  /** Not available yet: disabled, titled " — قريباً" and tagged "قريباً". */
  soon?: boolean;
  /** Runs under the button's action lock: one run at a time, busy while it runs. */
  onAction?: () => Promise<unknown>;
  children?: ReactNode;
  ref?: Ref<HTMLButtonElement>;
}

function iconSize(size: ButtonSize): number {
  return size === 'lg' ? 18 : 16;
}

function assignRef<T>(ref: Ref<T> | undefined, value: T | null): void {
  if (typeof ref === 'function') ref(value);
  else if (ref) (ref as { current: T | null }).current = value;
}

/** Brings focus back to the button after a busy spell, unless the user moved on. */
function useFocusReturn(busy: boolean, button: { current: HTMLButtonElement | null }): void {
  const wasBusy = useRef(busy);
  useEffect(() => {
    if (wasBusy.current && !busy) {
      const el = button.current;
      const active = document.activeElement;
      if (el && (active === null || active === document.body || active === el)) el.focus();
    }
    wasBusy.current = busy;
  }, [busy, button]);
}

export function Button({
  variant = 'outline',
  size = 'md',
  icon: Icon,
  label,
  busy: busyProp = false,
  soon = false,
  onAction,
  onClick,
  disabled,
  title,
  type = 'button',
  className,
  children,
  ref,
  ...rest
}: ButtonProps) {
  const lock = useActionLock();
  const held = useHeldBusy(busyProp);
  const busy = held || lock.busy;
  const own = useRef<HTMLButtonElement | null>(null);
  useFocusReturn(busy, own);

  const setRef = useCallback(
    (el: HTMLButtonElement | null) => {
      own.current = el;
      assignRef(ref, el);
    },
    [ref],
  );

  const iconOnly = children === undefined || children === null || children === false;
  const name = iconOnly ? label : undefined;
  const baseTitle = title ?? label ?? (typeof children === 'string' ? children : undefined);
  const shownTitle = soon ? `${baseTitle ?? ''}${SOON_TITLE_SUFFIX_AR}` : (title ?? name);

  const handleClick = (event: MouseEvent<HTMLButtonElement>) => {
    onClick?.(event);
    if (event.defaultPrevented || !onAction) return;
    void lock.run(onAction);
  };

  const px = iconSize(size);
  const glyph = busy ? (
    <LoaderCircle aria-hidden="true" size={px} className="animate-spin" />
  ) : Icon ? (
    <Icon aria-hidden="true" size={px} />
  ) : null;

  return (
    <button
      ref={setRef}
      type={type}
      disabled={disabled || busy || soon}
      aria-busy={busy || undefined}
      aria-label={name}
      title={shownTitle}
      className={`${buttonClass({ variant, size, iconOnly: iconOnly && !soon })}${className ? ` ${className}` : ''}`}
      onClick={handleClick}
      {...rest}
    >
      {glyph}
      {iconOnly ? null : children}
      {soon ? (
        <span className="rounded-full bg-amber-100 px-1.5 py-px text-[10px] font-semibold text-amber-800 dark:bg-amber-400/15 dark:text-amber-300">
          {SOON_TAG_AR}
        </span>
      ) : null}
    </button>
  );
}

export interface ButtonLinkProps extends Omit<AppLinkProps, 'children'> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  icon?: LucideIcon;
  /** Without children: the accessible name and title of an icon-only link. */
  label?: string;
  children?: ReactNode;
}

/** A company link that looks like a button. */
export function ButtonLink({ variant = 'outline', size = 'md', icon: Icon, label, className, children, title, ...rest }: ButtonLinkProps) {
  const iconOnly = children === undefined || children === null || children === false;
  return (
    <AppLink
      aria-label={iconOnly ? label : undefined}
      title={title ?? (iconOnly ? label : undefined)}
      className={`${buttonClass({ variant, size, iconOnly })}${className ? ` ${className}` : ''}`}
      {...rest}
    >
      {Icon ? <Icon aria-hidden="true" size={iconSize(size)} /> : null}
      {iconOnly ? null : children}
    </AppLink>
  );
}
