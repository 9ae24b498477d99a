import { PRODUCT_NAME_AR } from './strings';

/** The product's wordmark: a drawing, so it looks the same before the fonts arrive. */
export function Wordmark(props: { height?: number; className?: string }) {
  const height = props.height ?? 48;
  return (
    <svg
      role="img"
      aria-label={PRODUCT_NAME_AR}
      viewBox="0 0 120 48"
      height={height}
      width={(height * 120) / 48}
      className={props.className}
    >
      <rect x="84" y="6" width="36" height="36" rx="10" className="fill-zinc-900 dark:fill-zinc-50" />
      {/* A reed pen's nib over a baseline: the "qalam" in the name. */}
      <path
        d="M102 13 L111 28 L102 35 L93 28 Z M102 22 L102 30"
        className="fill-none stroke-white dark:stroke-zinc-900"
        strokeWidth="2.5"
        strokeLinejoin="round"
        strokeLinecap="round"
      />
      <rect x="4" y="30" width="72" height="4" rx="2" className="fill-zinc-900 dark:fill-zinc-50" />
      <rect x="4" y="18" width="44" height="4" rx="2" className="fill-zinc-400 dark:fill-zinc-500" />
    </svg>
  );
}
