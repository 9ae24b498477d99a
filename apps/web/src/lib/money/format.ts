// How amounts, quantities and percentages read on screen and in print.
import { EMPTY_VALUE, MILLION, THOUSAND } from './strings';
import { cutNoise, round3, roundHalfUp, toNumber } from './round';

/** U+2212, the minus sign of every shown amount. */
export const MINUS = '\u2212';

function grouped(whole: bigint): string {
  return whole.toString().replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

// The display rounding: halves toward positive infinity, after the same noise cut as round3.
function scaledHalfUp(x: number, scale: number): number {
  const n = Math.floor(cutNoise(x * scale) + 0.5);
  return Number.isFinite(n) ? n : 0;
}

/** 1,234.500 with exactly three decimals; a negative amount gets U+2212 (−1.0005 shows −1.000). */
export function formatMoney(x: unknown): string {
  const fils = scaledHalfUp(toNumber(x), 1000);
  const abs = BigInt(Math.abs(fils));
  const text = `${grouped(abs / 1000n)}.${(abs % 1000n).toString().padStart(3, '0')}`;
  return fils < 0 ? MINUS + text : text;
}

/** Whole dinars with thousands separators. */
export function formatWhole(x: unknown): string {
  const whole = scaledHalfUp(toNumber(x), 1);
  const text = grouped(BigInt(Math.abs(whole)));
  return whole < 0 ? MINUS + text : text;
}

/** A value as the back end sent it: a leading "-" shown as U+2212, nothing as "—". */
export function formatRaw(value: string | number | null | undefined): string {
  if (value === null || value === undefined) return EMPTY_VALUE;
  const text = String(value).trim();
  if (text === '') return EMPTY_VALUE;
  return text.startsWith('-') ? MINUS + text.slice(1) : text;
}

/** +12.5% or −3.0%; zero carries no sign. */
export function formatPercent(x: unknown, decimals = 1): string {
  const v = roundHalfUp(toNumber(x), decimals);
  const text = `${Math.abs(v).toFixed(decimals)}%`;
  if (v > 0) return `+${text}`;
  return v < 0 ? MINUS + text : text;
}

function oneDecimal(x: number): string {
  return String(roundHalfUp(x, 1));
}

/** 0, 950, 12.5 ألف, 1.2 مليون. */
export function formatCompact(x: unknown): string {
  const v = toNumber(x);
  const abs = Math.abs(v);
  let text: string;
  if (abs >= 1_000_000) text = oneDecimal(abs / 1_000_000) + MILLION;
  else if (abs >= 1_000) text = oneDecimal(abs / 1_000) + THOUSAND;
  else text = String(roundHalfUp(abs, 0));
  return v < 0 && text !== '0' ? MINUS + text : text;
}

/** Whole when whole, else up to three decimals without trailing zeros. */
export function formatQuantity(x: unknown): string {
  const v = round3(toNumber(x));
  const text = String(Math.abs(v));
  return v < 0 ? MINUS + text : text;
}

/** The large display styles the part after the last "." apart; main + fraction is the text again. */
export function splitMoneyText(text: string): { main: string; fraction: string } {
  const dot = text.lastIndexOf('.');
  return dot < 0 ? { main: text, fraction: '' } : { main: text.slice(0, dot + 1), fraction: text.slice(dot + 1) };
}

const FIT_MAX_PX = 24;

/** Font size (px) that fits a shown amount into `widthPx`, estimated from its characters. */
export function fitMoneyFontPx(text: string, widthPx: number, withMark = true): number {
  if (!Number.isFinite(widthPx) || widthPx <= 0) return FIT_MAX_PX;
  const digits = (text.match(/\d/g) ?? []).length;
  const commas = (text.match(/,/g) ?? []).length;
  const signs = (text.match(/[-+\u2212]/g) ?? []).length;
  const ems = 1.5 + 0.6 * digits + 0.3 * commas + 0.4 * signs + (withMark ? 1.6 : 0) + 0.1;
  return Math.min(FIT_MAX_PX, Math.floor((widthPx / ems) * 10) / 10);
}
