import { expect, it } from 'vitest';
import { companyInitials, userInitials } from './initials';

it.each([
  ['شركة النور للتجارة', 'نو'],
  ['مطعم الأصيل', 'أص'],
  ['صيدلية الشفاء', 'شف'],
  ['مؤسسة  الهدى', 'هد'],
  ['الأمل', 'أم'],
  ['نور', 'نو'],
  ['  سوبرماركت الريان  ', 'ري'],
  // A business word without a following space is the name itself.
  ['شركة', 'شر'],
  ['شركات الخليج', 'شر'],
  ['acme trading co', 'AT'],
  ['Qalamor', 'Q'],
  ['  blue  sky ', 'BS'],
  ['123 Trading', '12'],
  ['', ''],
])('company initials of %j', (name, want) => {
  expect(companyInitials(name)).toBe(want);
});

it.each([
  ['محمد أحمد العلي', 'مع'],
  ['سارة خالد', 'سخ'],
  ['عبدالله', 'عب'],
  ['العلي', 'عل'],
  ['Lina Haddad', 'LH'],
  ['  ليلى   الحسن ', 'لح'],
  ['', ''],
  ['   ', ''],
])('user initials of %j', (name, want) => {
  expect(userInitials(name)).toBe(want);
});
