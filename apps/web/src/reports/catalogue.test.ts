import { expect, it } from 'vitest';
import { REPORT_CATALOGUE, reportCategories } from './catalogue';

it('holds six categories in display order with their items', () => {
  const counts = reportCategories().map((c) => [c, REPORT_CATALOGUE.filter((i) => i.category === c).length]);
  expect(counts).toEqual([
    ['الأرباح والأداء', 7],
    ['المركز المالي', 6],
    ['النقدية والبنوك', 5],
    ['العملاء والموردون', 5],
    ['الضريبة والفوترة الإلكترونية', 5],
    ['المخزون', 6],
  ]);
});

it('links every item company-relative, each title once', () => {
  expect(REPORT_CATALOGUE.every((i) => i.link.startsWith('/') && !i.link.startsWith('/c/'))).toBe(true);
  expect(new Set(REPORT_CATALOGUE.map((i) => i.title)).size).toBe(REPORT_CATALOGUE.length);
});
