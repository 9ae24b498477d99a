// The parties printed on documents: the company, the customer, the supplier,
// and how a party's name and address read in each language.
import { textOf } from '@/lib/read';
import { dialCodeOf } from './dial-codes';
import type { PrintCompany } from './print-context';

export type DocLanguage = 'ar' | 'en';

export interface Party {
  name: string | null;
  name_ar: string | null;
  address: string | null;
  address_ar: string | null;
  phone: string | null;
  email?: string | null;
  tax_number: string | null;
  /** Only ever an inlined data URL, or null. */
  logo_url?: string | null;
}

/** The company party; `logoDataUrl` is the already inlined logo (or null). */
export function companyParty(company: PrintCompany, logoDataUrl: string | null): Party {
  return {
    name: textOf(company.name),
    name_ar: company.name_ar,
    address: company.address,
    address_ar: company.address_ar,
    phone: company.phone,
    email: company.email,
    tax_number: company.tax_number,
    logo_url: logoDataUrl,
  };
}

/** The stored names that mean "no particular customer". */
const WALK_IN_NAMES: ReadonlySet<string> = new Set(['زبون نقدي', 'عميل نقدي']);

export interface CustomerSource {
  name?: unknown;
  name_ar?: unknown;
  address?: unknown;
  address_ar?: unknown;
  phone?: unknown;
  tax_number?: unknown;
  country_code?: unknown;
  [field: string]: unknown;
}

function customerPhone(phone: unknown, countryCode: unknown): string | null {
  const text = textOf(phone);
  if (text === null) return null;
  // A number already written internationally keeps its own code, and a lone
  // "+" (no known country) in front of a local number would only mislead.
  const dial = dialCodeOf(countryCode);
  if (text.startsWith('+') || dial === '+') return text;
  return `${dial} ${text}`;
}

/** The customer party, or null for a document without a customer (a cash customer). */
export function customerParty(customer: CustomerSource | null | undefined): Party | null {
  if (!customer || typeof customer !== 'object') return null;
  const name = textOf(customer.name);
  const nameAr = textOf(customer.name_ar);
  if ((name === null || WALK_IN_NAMES.has(name)) && nameAr === null) return null;
  return {
    name,
    name_ar: nameAr,
    address: textOf(customer.address),
    address_ar: textOf(customer.address_ar),
    phone: customerPhone(customer.phone, customer.country_code),
    tax_number: textOf(customer.tax_number),
  };
}

export interface SupplierSource {
  name?: unknown;
  name_ar?: unknown;
  address?: unknown;
  phone?: unknown;
  tax_number?: unknown;
  [field: string]: unknown;
}

/** Suppliers keep their Arabic name in `name` and the English one in `name_ar`. */
export function supplierParty(supplier: SupplierSource | null | undefined): Party | null {
  if (!supplier || typeof supplier !== 'object') return null;
  const address = textOf(supplier.address);
  return {
    name: textOf(supplier.name_ar) ?? textOf(supplier.name),
    name_ar: textOf(supplier.name),
    address,
    address_ar: address,
    phone: textOf(supplier.phone),
    tax_number: textOf(supplier.tax_number),
  };
}

export function displayName(party: Pick<Party, 'name' | 'name_ar'> | null | undefined, lang: DocLanguage): string {
  if (!party) return '';
  return (lang === 'ar' ? (party.name_ar ?? party.name) : (party.name ?? party.name_ar)) ?? '';
}

export function displayAddress(party: Pick<Party, 'address' | 'address_ar'> | null | undefined, lang: DocLanguage): string {
  if (!party) return '';
  return (lang === 'ar' ? (party.address_ar ?? party.address) : (party.address ?? party.address_ar)) ?? '';
}
