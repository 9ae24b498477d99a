// Arabic text matching shared by the command palette, the pickers and plain list filters.
// Pure functions: no DOM, no React.

const ARABIC_INDIC_DIGITS = /[\u0660-\u0669]/g;
const EASTERN_ARABIC_INDIC_DIGITS = /[\u06F0-\u06F9]/g;
// Harakat, Quranic marks and the superscript alef (U+064B..U+0670), plus the tatweel.
// This range also holds the Arabic-Indic digits, so digits are converted before it is applied.
const DIACRITICS_AND_TATWEEL = /[\u064B-\u0670\u0640]/g;
const ALEF_FORMS = /[\u0623\u0625\u0622]/g; // أ إ آ
const WHITE_SPACE = /\s+/;
const ARTICLE = 'ال';
const STEM_DROPPED = /[اويى]/g;

/** Arabic-Indic and Eastern Arabic-Indic digits as ASCII digits. */
export function asciiDigits(text: string): string {
  return text
    .replace(ARABIC_INDIC_DIGITS, (d) => String.fromCharCode(d.charCodeAt(0) - 0x0660 + 0x30))
    .replace(EASTERN_ARABIC_INDIC_DIGITS, (d) => String.fromCharCode(d.charCodeAt(0) - 0x06f0 + 0x30));
}

// Direction marks and isolates that pasted text often carries (LRM, RLM, ALM, embeddings, isolates).
const DIRECTION_MARKS = /[\u200E\u200F\u061C\u202A-\u202E\u2066-\u2069]/g;

/** Typed text as the UI reads digits everywhere: Arabic-Indic digits as ASCII, direction marks dropped. */
export function typedText(text: string): string {
  return asciiDigits(text).replace(DIRECTION_MARKS, '');
}

/**
 * What every search box searches for: the typed text with its digits read as
 * number entry reads them, trimmed, so "٠٠٠٨" finds what "0008" finds (the
 * back end reads `q` by the same rule).
 */
export function searchText(text: string): string {
  return typedText(text).trim();
}

function unify(text: string): string {
  return asciiDigits(text).replace(DIACRITICS_AND_TATWEEL, '').replace(ALEF_FORMS, 'ا').replace(/ة/g, 'ه').replace(/ى/g, 'ي').toLowerCase();
}

/** Plain-filter form: digits to ASCII, no diacritics or tatweel, one alef, ه for ة, ي for ى, lower-case, trimmed. */
export function normalizeArabic(text: string): string {
  return unify(text).trim();
}

// "ال" goes only when a real word (2+ letters) is left, so short words like "الم" survive.
function stripArticle(token: string): string {
  return token.startsWith(ARTICLE) && token.length - ARTICLE.length >= 2 ? token.slice(ARTICLE.length) : token;
}

/** Normalised words of a text, each without a leading "ال". */
export function arabicTokens(text: string): string[] {
  return unify(text)
    .split(WHITE_SPACE)
    .filter((t) => t !== '')
    .map(stripArticle);
}

/** Rough root of a normalised token: final ه dropped (tokens longer than 2), then every ا و ي ى removed. */
export function arabicStem(token: string): string {
  const base = token.length > 2 && token.endsWith('ه') ? token.slice(0, -1) : token;
  return base.replace(STEM_DROPPED, '');
}

interface FieldToken {
  text: string;
  stem: string;
}

function tokenScore(query: string, fields: readonly FieldToken[]): number {
  const stem = arabicStem(query);
  const stemUsable = stem.length >= 2;
  let best = 0;
  for (const f of fields) {
    if (f.text === query) return 4;
    if (f.text.startsWith(query)) best = Math.max(best, 3);
    else if (f.text.includes(query)) best = Math.max(best, 2);
    else if (stemUsable && f.stem.startsWith(stem)) best = Math.max(best, 1);
  }
  return best;
}

/**
 * How well a query matches one record's texts, 0 (no match) to 4 (every word found whole).
 * Each query word scores 4 equal, 3 prefix, 2 contained, 1 stem prefix; the record scores its weakest word.
 */
export function arabicScore(query: string, fields: ReadonlyArray<string | null | undefined>): number {
  const queryTokens = arabicTokens(query);
  const fieldTokens = fields.flatMap((f) => (f ? arabicTokens(f) : [])).map((text) => ({ text, stem: arabicStem(text) }));
  if (queryTokens.length === 0 || fieldTokens.length === 0) return 0;
  let score = 4;
  for (const q of queryTokens) {
    const s = tokenScore(q, fieldTokens);
    if (s === 0) return 0;
    score = Math.min(score, s);
  }
  return score;
}
