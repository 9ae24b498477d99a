// Initials for the company mark and the user avatar.

const BUSINESS_WORDS = [
  'شركة',
  'مكتب',
  'مطعم',
  'مدارس',
  'صيدلية',
  'سوبرماركت',
  'مركز',
  'مؤسسة',
  'مخابز',
  'مكتبة',
  'عيادة',
  'فندق',
  'مستشفى',
  'جمعية',
  'مطبعة',
  'صالون',
];

const ARTICLE = 'ال';

function chars(text: string): string[] {
  return Array.from(text);
}

/** Drops a leading "ال" unless nothing would be left. */
function withoutArticle(word: string): string {
  return word.startsWith(ARTICLE) && word.length > ARTICLE.length ? word.slice(ARTICLE.length) : word;
}

function withoutBusinessWord(name: string): string {
  for (const word of BUSINESS_WORDS) {
    const prefix = `${word} `;
    if (name.startsWith(prefix)) {
      const rest = name.slice(prefix.length).trimStart();
      if (rest !== '') return rest;
    }
  }
  return name;
}

export function companyInitials(name: string): string {
  const core = withoutArticle(withoutBusinessWord(name.trim()));
  if (/^\p{Script=Latin}/u.test(core)) {
    return core
      .split(/\s+/)
      .slice(0, 2)
      .map((word) => (chars(word)[0] ?? '').toUpperCase())
      .join('');
  }
  return chars(core).slice(0, 2).join('');
}

export function userInitials(name: string): string {
  const words = name
    .trim()
    .split(/\s+/)
    .filter((w) => w !== '')
    .map(withoutArticle);
  const first = words[0];
  const last = words[words.length - 1];
  if (first === undefined || last === undefined) return '';
  if (words.length === 1) return chars(first).slice(0, 2).join('');
  return (chars(first)[0] ?? '') + (chars(last)[0] ?? '');
}
