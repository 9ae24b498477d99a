// Number and date formats of printed documents.
import { cutNoise } from '@/lib/money/round';
import { esc } from './esc';

function finite(value: unknown): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : 0;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : 0;
  }
  return 0;
}

/** Three decimals, halves away from zero after cutting float noise; no grouping. */
export function fixed3(value: unknown): string {
  const x = finite(value);
  const fils = Math.floor(cutNoise(Math.abs(x) * 1000) + 0.5);
  const text = `${Math.floor(fils / 1000)}.${String(fils % 1000).padStart(3, '0')}`;
  return x < 0 && fils !== 0 ? `-${text}` : text;
}

/** The plain amount: three decimals, a space, the escaped currency code. */
export function plainAmount(value: unknown, currency: unknown): string {
  return `${fixed3(value)} ${esc(currency)}`;
}

/** A tax rate: the number followed by "%". */
export function rateText(value: unknown): string {
  const x = finite(value);
  return `${Number(cutNoise(x).toFixed(6))}%`;
}

/** Left-to-right isolates around a date that sits in Arabic text. */
export function isolated(text: string): string {
  return text === '' ? '' : `\u2066${text}\u2069`;
}

/** A number, reference, tax number or phone: its own left-to-right span. */
export function numSpan(value: unknown): string {
  return `<span class="num">${esc(value)}</span>`;
}

/** A finite number from a value that may be a numeric text; null otherwise. */
export function numberOrNull(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : null;
  }
  return null;
}

export { finite as numberOrZero };
