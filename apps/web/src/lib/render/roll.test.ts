import { describe, expect, it } from 'vitest';
import { DEFAULT_TEMPLATE } from '@/lib/documents/template-config';
import { AVAILABLE_FONTS, fontFaceCss, needsNumericFont } from './fonts';
import { buildCalibrationHtml, rulerMarks } from './roll/calibration';
import { charsPerLine, kvFit, resolveReceiptPaper } from './roll/receipt-paper';
import { isThermalDoc, thermalHeightMm, thermalPaperMm, thermalWidthPx } from './thermal';
import { parseHtml } from './testing';

describe('roll sizes', () => {
  it.each([
    [1701, 451.1],
    [100, 30],
    [8000, 2000],
    [363, 97.1], // 96.04 mm: up to 96.1, plus 1
    [0, 30],
  ])('a measured height of %i px requests %f mm', (px, mm) => expect(thermalHeightMm(px)).toBe(mm));

  it.each<[string, Record<string, unknown>, number, number]>([
    ['an 80 mm invoice', { paper_size: 'thermal80' }, 80, 302],
    ['a 58 mm POS receipt', { receipt_paper: '58' }, 58, 219],
    ['a custom POS receipt', { receipt_paper: 'custom', receipt_width_mm: 100 }, 104, 393],
  ])('%s', (_name, config, mm, px) => {
    const type = 'paper_size' in config ? 'invoice' : 'pos_receipt';
    const doc = { type, config: { ...DEFAULT_TEMPLATE, ...config } } as const;
    expect(isThermalDoc(doc)).toBe(true);
    expect(thermalPaperMm(doc)).toBe(mm);
    expect(thermalWidthPx(doc)).toBe(px);
  });

  it('an A4 invoice is not a roll document', () => {
    expect(isThermalDoc({ type: 'invoice', config: { ...DEFAULT_TEMPLATE } })).toBe(false);
  });
});

describe('resolveReceiptPaper', () => {
  it.each<[string, Record<string, unknown>, Partial<ReturnType<typeof resolveReceiptPaper>>]>([
    ['the 80 preset', {}, { paper: '80', paperMm: 80, printableMm: 72, leftMm: 4, basePx: 12, qrMm: 32 }],
    ['the 58 preset', { receipt_paper: '58' }, { paperMm: 58, printableMm: 48, leftMm: 5, basePx: 10.5, qrMm: 26 }],
    ['custom 53 mm on 80 mm paper', { receipt_paper: 'custom', receipt_width_mm: 53 }, { paperMm: 80, printableMm: 53 }],
    ['custom 52 mm on 58 mm paper', { receipt_paper: 'custom', receipt_width_mm: 52 }, { paperMm: 58, printableMm: 52 }],
    ['custom 100 mm on 104 mm paper', { receipt_paper: 'custom', receipt_width_mm: 100 }, { paperMm: 104, printableMm: 100 }],
    [
      'custom 20 mm is 30 mm on 58 mm paper',
      { receipt_paper: 'custom', receipt_width_mm: 20 },
      { paperMm: 58, printableMm: 30, basePx: 9.5, qrMm: 24 },
    ],
    ['an offset of 9 is 5, the margin within the gutter', { receipt_offset_mm: 9 }, { offsetMm: 5, leftMm: 8 }],
    ['an offset of −9 is −5, the margin not below zero', { receipt_offset_mm: -9 }, { offsetMm: -5, leftMm: 0 }],
    ['a font scale of 2 is 1.3', { receipt_font_scale: 2 }, { fontScale: 1.3, basePx: 15.6 }],
  ])('%s', (_name, template, want) => expect(resolveReceiptPaper(template)).toMatchObject(want));

  it('fits a label and value on one line only when there is room', () => {
    const paper = resolveReceiptPaper({});
    expect(charsPerLine(paper)).toBe(39);
    expect(kvFit('إيصال بيع', '1,234.000 JOD', paper)).toBe(true);
    expect(kvFit('المجموع قبل الضريبة والخصم', '1,234,567.000 JOD', resolveReceiptPaper({ receipt_paper: '58' }))).toBe(false);
  });
});

describe('the calibration page', () => {
  it.each<[number, number[], number]>([
    [72, [0, 10, 20, 30, 40, 50, 60, 70], 70],
    [48, [0, 10, 20, 30, 40], 40],
  ])('a %i mm printable width has its labelled ticks up to %j', (printable, labelled, last) => {
    const marks = rulerMarks(printable);
    expect(marks.ticks.filter((t) => t.long).map((t) => t.at)).toEqual(labelled);
    expect(marks.lastLabel).toBe(last);
  });

  it('prints the resolved values of a custom roll', () => {
    const doc = parseHtml(
      buildCalibrationHtml({ receipt_paper: 'custom', receipt_width_mm: 64.5, receipt_offset_mm: -1.5, font_family: 'Cairo' }),
    );
    const text = doc.body.textContent ?? '';
    expect(doc.title).toBe('طباعة تجريبية');
    for (const piece of ['مخصص (64.5 مم)', '80 مم', '-1.5 مم', '100%', 'يجب أن يظهر الرقمان 0 و60 كاملين']) expect(text).toContain(piece);
    expect(doc.querySelector('style')?.textContent).toContain("font-family:'Cairo',Tahoma,Arial");
  });

  it('keeps a font name that could break out of CSS out of the page', () => {
    const css = parseHtml(buildCalibrationHtml({ font_family: "x';}body{display:none" })).querySelector('style')?.textContent;
    expect(css).toContain('font-family:Tahoma,Arial');
  });
});

describe('document fonts', () => {
  it('writes one rule per weight and subset, on the given origin', () => {
    const css = fontFaceCss('Readex Pro', 'http://ui.test/');
    expect(css.match(/@font-face/g)).toHaveLength(6);
    expect(css).toContain("src:url(http://ui.test/fonts/readex-pro-600-latin.woff2) format('woff2')");
    expect(css).not.toContain('latin-ext');
    expect(css).toContain('font-display:block');
  });

  it("draws the UI's own family from its variable faces, one rule per subset for every weight", () => {
    const css = fontFaceCss('Noto Sans Arabic', 'http://ui.test/');
    expect(css.split('\n')).toEqual(
      ['arabic', 'latin'].map((s) => expect.stringContaining(`src:url(http://ui.test/fonts/noto-sans-arabic-${s}.v1.woff2)`)),
    );
    expect(css.match(/font-weight:400 700;/g)).toHaveLength(2);
    // The numeric font of other families is the same face's Latin file.
    expect(fontFaceCss('Noto Sans Arabic', '', 'latin')).toContain('src:url(/fonts/noto-sans-arabic-latin.v1.woff2)');
  });

  it('falls back to Cairo and limits to a subset', () => {
    expect(fontFaceCss('Nope', '', 'latin').match(/font-family:'Cairo'/g)).toHaveLength(4);
  });

  it.each(AVAILABLE_FONTS.map((f) => [f.family, ['Almarai', 'Readex Pro', 'Tajawal', 'Rubik'].includes(f.family)] as const))(
    '%s needs the numeric font: %s',
    (family, want) => expect(needsNumericFont(family)).toBe(want),
  );
});
