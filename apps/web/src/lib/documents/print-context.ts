// The print context: the company as printed and the company's print settings.
// The company is merged from three sources: the shell's company, the
// print-context reply and a company carried by the document itself.
import { firstTextOf, isRecord, textOf } from '../read';
import type { PrintSettings } from './template-config';

/** A company as one of the sources gives it; every field may be missing. */
export interface CompanySource {
  id?: unknown;
  name?: unknown;
  name_ar?: unknown;
  name_en?: unknown;
  address?: unknown;
  address_ar?: unknown;
  phone?: unknown;
  email?: unknown;
  tax_number?: unknown;
  logo_url?: unknown;
  currency?: unknown;
  [field: string]: unknown;
}

/** The answer of GET settings/print-context. */
export interface PrintContextReply {
  company?: CompanySource | null;
  print_settings?: PrintSettings | null;
}

export interface PrintCompany {
  id: string | null;
  name: string;
  name_ar: string | null;
  address: string | null;
  address_ar: string | null;
  phone: string | null;
  email: string | null;
  tax_number: string | null;
  logo_url: string | null;
  currency: string | null;
}

export interface PrintContext {
  company: PrintCompany;
  settings: PrintSettings;
}

export function mergePrintCompany(
  shell: CompanySource | null | undefined,
  reply: CompanySource | null | undefined,
  doc: CompanySource | null | undefined,
): PrintCompany {
  const s = shell ?? {};
  const r = reply ?? {};
  const d = doc ?? {};
  const english = firstTextOf(s.name_en, d.name_en);
  const shellName = textOf(s.name);
  return {
    id: textOf(r.id),
    name: firstTextOf(r.name, english, d.name, s.name) ?? '',
    name_ar: firstTextOf(r.name_ar) ?? (english !== null && shellName !== null && english !== shellName ? shellName : null),
    address: firstTextOf(r.address, d.address),
    address_ar: firstTextOf(r.address_ar, d.address_ar),
    phone: firstTextOf(r.phone, d.phone),
    email: firstTextOf(r.email, d.email),
    tax_number: firstTextOf(r.tax_number, d.tax_number, s.tax_number),
    logo_url: firstTextOf(r.logo_url, d.logo_url, s.logo_url),
    currency: firstTextOf(r.currency),
  };
}

/** The print context from the reply, the shell's company and an optional document company. */
export function printContextOf(
  reply: PrintContextReply | null | undefined,
  shell: CompanySource | null | undefined,
  doc?: CompanySource | null,
): PrintContext {
  const settings = isRecord(reply?.print_settings) ? (reply.print_settings as PrintSettings) : {};
  const company = isRecord(reply?.company) ? reply.company : null;
  return { company: mergePrintCompany(shell, company, doc), settings };
}
