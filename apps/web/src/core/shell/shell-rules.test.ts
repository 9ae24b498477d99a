import { describe, expect, it } from 'vitest';
import {
  activeBottomTab,
  companyCaption,
  companyDisplayName,
  companyMark,
  companySecondaryName,
  needsProfileGate,
  paletteShortcutText,
  profileGatePayload,
  userDisplayName,
} from './shell-rules';

const TEXTS = { nameError: 'name', typeError: 'type' };

describe('company display', () => {
  it.each([
    [{ name: 'Al Noor', name_ar: ' شركة النور ' }, 'شركة النور', 'Al Noor'],
    [{ name: 'Al Noor', name_ar: '' }, 'Al Noor', null],
    [{ name: 'النور', name_ar: 'النور' }, 'النور', null],
    [{ name: 'Al Noor', name_ar: null }, 'Al Noor', null],
  ])('%j → %s / %s', (company, shown, secondary) => {
    expect(companyDisplayName(company)).toBe(shown);
    expect(companySecondaryName(company)).toBe(secondary);
  });

  it('takes an https logo, else the first initial', () => {
    expect(companyMark({ name: 'x', name_ar: 'شركة النور', logo_url: 'https://cdn.example/l.png' })).toEqual({
      logo: 'https://cdn.example/l.png',
    });
    expect(companyMark({ name: 'x', name_ar: 'شركة النور', logo_url: 'http://cdn.example/l.png' })).toEqual({ letter: 'ن' });
    expect(companyMark({ name: 'Blue Sky Ltd', name_ar: '', logo_url: null })).toEqual({ letter: 'B' });
  });

  it('joins the role name and the city', () => {
    expect(companyCaption({ role: 'owner', city: 'عمان' })).toBe('المالك · عمان');
    expect(companyCaption({ role: 'storekeeper', city: null })).toBe('أمين المستودع');
  });

  it('names the user by full name, else the e-mail local part', () => {
    expect(userDisplayName({ email: 'sara@x.jo', full_name: ' سارة أحمد ' })).toBe('سارة أحمد');
    expect(userDisplayName({ email: 'sara@x.jo', full_name: '' })).toBe('sara');
  });
});

describe('bottom tabs', () => {
  it.each([
    ['/dashboard', 'dashboard'],
    ['/invoices/new', 'sales'],
    ['/credit-notes', 'sales'],
    ['/receipts/1', 'sales'],
    ['/cheques', 'cash'],
    ['/statements/trial-balance', 'reports'],
    ['/vat', 'reports'],
    ['/invoicesx', null],
    ['/products', null],
  ])('%s → %s', (path, tab) => expect(activeBottomTab(path)).toBe(tab));
});

describe('profile gate', () => {
  it.each([
    [{ role: 'owner', name: 'My Company', name_ar: 'شركتي' }, true],
    [{ role: 'admin', name: 'My Company', name_ar: '' }, true],
    [{ role: 'owner', name: '', name_ar: '  ' }, true],
    [{ role: 'owner', name: 'x', name_ar: 'شركة  النور' }, false],
    [{ role: 'accountant', name: 'My Company', name_ar: 'شركتي' }, false],
  ])('%j → %s', (company, gated) => expect(needsProfileGate(company)).toBe(gated));

  it('refuses short, long and placeholder names and a missing type', () => {
    const company = { name: 'My Company' };
    for (const name of ['ن', 'شركتي', ' My  Company ', 'ا'.repeat(121)]) {
      expect(profileGatePayload(company, { name, businessType: 'retail', city: null }, TEXTS)).toEqual({
        ok: false,
        errors: { name: 'name' },
      });
    }
    expect(profileGatePayload(company, { name: 'النور', businessType: '', city: null }, TEXTS)).toEqual({
      ok: false,
      errors: { businessType: 'type' },
    });
  });

  it('sends the Latin name only while it is a placeholder, and a governorate only', () => {
    const body = (company: { name: string; name_en?: string }, city: string | null) =>
      profileGatePayload(company, { name: '  مخبز   الأمل ', businessType: 'restaurant', city }, TEXTS);
    expect(body({ name: 'My Company' }, 'إربد')).toEqual({
      ok: true,
      body: { name_ar: 'مخبز الأمل', business_type: 'restaurant', name: 'مخبز الأمل', province: 'إربد' },
    });
    expect(body({ name: 'Hope Bakery' }, 'أخرى')).toEqual({
      ok: true,
      body: { name_ar: 'مخبز الأمل', business_type: 'restaurant' },
    });
    expect(body({ name: 'x', name_en: '' }, null)).toMatchObject({ ok: true, body: { name: 'مخبز الأمل' } });
  });
});

describe('palette shortcut', () => {
  it.each([
    ['Linux x86_64', 'Ctrl K'],
    ['Win32', 'Ctrl K'],
    ['Windows', 'Ctrl K'],
    ['', 'Ctrl K'],
    ['MacIntel', '⌘ K'],
    ['macOS', '⌘ K'],
    ['iPad', '⌘ K'],
  ])('%j shows %s', (platform, want) => {
    expect(paletteShortcutText(platform)).toBe(want);
  });
});
