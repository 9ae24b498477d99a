// Looks of the kit's buttons, shared with links that look like buttons.

export type ButtonVariant = 'primary' | 'outline' | 'ghost' | 'danger' | 'dark' | 'dark-ghost';
export type ButtonSize = 'sm' | 'md' | 'lg';

export const FOCUS_RING =
  'focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:focus-visible:outline-brand-400';

const BASE =
  'inline-flex shrink-0 select-none items-center justify-center gap-2 rounded-lg font-semibold whitespace-nowrap transition-colors disabled:cursor-not-allowed disabled:opacity-60 aria-disabled:cursor-not-allowed aria-disabled:opacity-60';

const VARIANTS: Record<ButtonVariant, string> = {
  primary: `bg-brand-700 text-white hover:bg-brand-800 disabled:hover:bg-brand-700 dark:bg-brand-500 dark:text-zinc-950 dark:hover:bg-brand-400 dark:disabled:hover:bg-brand-500 ${FOCUS_RING}`,
  outline: `border border-zinc-300 bg-white text-zinc-900 hover:bg-zinc-50 disabled:hover:bg-white dark:border-zinc-700 dark:bg-zinc-900 dark:text-zinc-100 dark:hover:bg-zinc-800 dark:disabled:hover:bg-zinc-900 ${FOCUS_RING}`,
  ghost: `bg-transparent text-zinc-700 hover:bg-zinc-100 disabled:hover:bg-transparent dark:text-zinc-200 dark:hover:bg-zinc-800 ${FOCUS_RING}`,
  danger: `bg-red-600 text-white hover:bg-red-700 disabled:hover:bg-red-600 dark:bg-red-500 dark:hover:bg-red-400 dark:disabled:hover:bg-red-500 ${FOCUS_RING}`,
  // On dark surfaces (the cashier, dark cards) in both themes.
  dark: 'bg-white text-zinc-900 hover:bg-zinc-200 disabled:hover:bg-white focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-white',
  'dark-ghost':
    'bg-transparent text-zinc-100 hover:bg-white/10 disabled:hover:bg-transparent focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-white',
};

const SIZES: Record<ButtonSize, string> = {
  sm: 'h-8 px-3 text-xs',
  md: 'h-9 px-4 text-sm',
  lg: 'h-11 px-5 text-base',
};

const ICON_ONLY: Record<ButtonSize, string> = {
  sm: 'size-8 text-xs',
  md: 'size-9 text-sm',
  lg: 'size-11 text-base',
};

export interface ButtonLook {
  variant?: ButtonVariant;
  size?: ButtonSize;
  /** A square button holding only its icon. */
  iconOnly?: boolean;
}

/** The classes of a button (or of a link styled as one). */
export function buttonClass({ variant = 'outline', size = 'md', iconOnly = false }: ButtonLook = {}): string {
  return `${BASE} ${VARIANTS[variant]} ${iconOnly ? ICON_ONLY[size] : SIZES[size]}`;
}
