// The few tones the kit paints status in.
export type Tone = 'neutral' | 'brand' | 'success' | 'warning' | 'danger';

/** Pill backgrounds and text, light and dark. */
export const PILL_TONE: Record<Tone, string> = {
  neutral: 'bg-zinc-100 text-zinc-700 dark:bg-zinc-800 dark:text-zinc-300',
  brand: 'bg-brand-50 text-brand-800 dark:bg-brand-400/10 dark:text-brand-300',
  success: 'bg-emerald-50 text-emerald-700 dark:bg-emerald-400/10 dark:text-emerald-400',
  warning: 'bg-amber-50 text-amber-700 dark:bg-amber-400/10 dark:text-amber-400',
  danger: 'bg-red-50 text-red-700 dark:bg-red-400/10 dark:text-red-400',
};

/** Text colour of a figure in a tone. */
export const TEXT_TONE: Record<Tone, string> = {
  neutral: 'text-zinc-900 dark:text-zinc-100',
  brand: 'text-brand-700 dark:text-brand-400',
  success: 'text-emerald-600 dark:text-emerald-400',
  warning: 'text-amber-600 dark:text-amber-400',
  danger: 'text-red-600 dark:text-red-400',
};
