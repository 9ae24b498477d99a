// Counts as the kit shows them: Latin digits with thousands separators.
const COUNT = new Intl.NumberFormat('en-US', { maximumFractionDigits: 3 });

export function formatCount(n: number): string {
  return COUNT.format(n).replace('-', '\u2212');
}
