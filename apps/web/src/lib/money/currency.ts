// Currency names and marks; the company's books are in dinars unless told otherwise.
import { formatMoney } from './format';
import { CURRENCY_NAMES, JOD_MARK } from './strings';

export const BASE_CURRENCY = 'JOD';

function codeOf(code: string | null | undefined): string {
  const trimmed = (code ?? '').trim().toUpperCase();
  return trimmed === '' ? BASE_CURRENCY : trimmed;
}

/** The Arabic name of a currency code; an empty code is the dinar, an unknown code is shown as given. */
export function currencyName(code: string | null | undefined): string {
  return CURRENCY_NAMES[codeOf(code)] ?? (code ?? '').trim();
}

/** "د.أ" for the dinar (empty, JOD or JD in any case), else the code itself. */
export function currencyMark(code: string | null | undefined): string {
  const c = codeOf(code);
  return c === 'JOD' || c === 'JD' ? JOD_MARK : (code ?? '').trim();
}

/** "100.000 دولار أمريكي ≈ 70.900 د.أ"; the part from " ≈ " only when there is a base amount in another currency. */
export function foreignAmountText(
  amount: unknown,
  currency: string | null | undefined,
  baseAmount?: unknown,
  baseCurrency: string = BASE_CURRENCY,
): string {
  const text = `${formatMoney(amount)} ${currencyName(currency)}`;
  const hasBase = baseAmount !== null && baseAmount !== undefined && baseAmount !== '';
  if (!hasBase || codeOf(currency) === codeOf(baseCurrency)) return text;
  return `${text} ≈ ${formatMoney(baseAmount)} ${currencyName(baseCurrency)}`;
}
