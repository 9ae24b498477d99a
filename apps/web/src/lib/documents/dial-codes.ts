// International dial codes by ISO country code, for phones printed on documents.

const DIAL_CODES: Readonly<Record<string, string>> = {
  JO: '+962', SA: '+966', AE: '+971', EG: '+20', PS: '+970', IQ: '+964', SY: '+963', LB: '+961',
  KW: '+965', QA: '+974', BH: '+973', OM: '+968', YE: '+967', SD: '+249', LY: '+218', MA: '+212',
  DZ: '+213', TN: '+216', MR: '+222', SO: '+252', DJ: '+253', KM: '+269', GB: '+44', DE: '+49',
  FR: '+33', IT: '+39', ES: '+34', NL: '+31', BE: '+32', CH: '+41', AT: '+43', SE: '+46',
  NO: '+47', DK: '+45', FI: '+358', PT: '+351', GR: '+30', PL: '+48', CZ: '+420', RO: '+40',
  HU: '+36', IE: '+353', UA: '+380', RU: '+7', RS: '+381', HR: '+385', BG: '+359', CY: '+357',
  US: '+1', CA: '+1', MX: '+52', BR: '+55', AR: '+54', CO: '+57', CL: '+56', TR: '+90',
  IR: '+98', IN: '+91', PK: '+92', BD: '+880', CN: '+86', JP: '+81', KR: '+82', MY: '+60',
  ID: '+62', SG: '+65', TH: '+66', PH: '+63', VN: '+84', KZ: '+7', UZ: '+998', AF: '+93',
  LK: '+94', NP: '+977', AU: '+61', NZ: '+64', NG: '+234', ZA: '+27', KE: '+254', ET: '+251',
  GH: '+233', TZ: '+255', SN: '+221',
};

/** The dial code of a country; "+" when the country is unknown. */
export function dialCodeOf(countryCode: unknown): string {
  if (typeof countryCode !== 'string') return '+';
  return DIAL_CODES[countryCode.trim().toUpperCase()] ?? '+';
}
