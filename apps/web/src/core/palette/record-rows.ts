// Rows of the record search turned into palette entries. The list answers are
// read defensively: a missing field leaves its part out, a row without an id is
// skipped, and at most three rows of a group are shown.
import { formatMoney } from '@/lib/money';
import type { PaletteEntry } from './entries';
import {
  CURRENCY_MARK,
  PART_SEPARATOR,
  RECORD_CREDIT_NOTE,
  RECORD_CUSTOMER,
  RECORD_DEBIT_NOTE,
  RECORD_INVOICE,
  RECORD_PRODUCT,
  RECORD_SUPPLIER,
} from './strings';

export const RECORD_GROUPS = ['invoices', 'customers', 'suppliers', 'products'] as const;
export type RecordGroup = (typeof RECORD_GROUPS)[number];

/** Rows asked for, and shown, per group. */
export const RECORDS_PER_GROUP = 3;

type Row = Record<string, unknown>;

function isRow(value: unknown): value is Row {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The rows of a list answer: its `data`, or the answer itself when it is a bare array. */
export function answerRows(answer: unknown): Row[] {
  const rows = Array.isArray(answer) ? answer : isRow(answer) && Array.isArray(answer.data) ? answer.data : [];
  return rows.filter(isRow);
}

function text(value: unknown): string {
  if (typeof value === 'string') return value.trim();
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return '';
}

function firstText(row: Row, ...names: string[]): string {
  for (const name of names) {
    const value = text(row[name]);
    if (value !== '') return value;
  }
  return '';
}

function joinParts(...parts: string[]): string {
  return parts.filter((p) => p !== '').join(PART_SEPARATOR);
}

/** The money text of a total and the dinar mark; '' when the row has no numeric total. */
export function recordTotal(value: unknown): string {
  const n = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  return Number.isFinite(n) ? `${formatMoney(n)} ${CURRENCY_MARK}` : '';
}

function customerOf(row: Row): string {
  const direct = firstText(row, 'customer_name');
  if (direct !== '') return direct;
  const nested = row.customer;
  return isRow(nested) ? firstText(nested, 'name_ar', 'name') : '';
}

// The invoices list holds credit and debit notes too: each is named as what it is.
function invoiceKind(row: Row): string {
  const type = firstText(row, 'type', 'invoice_type');
  return type === 'credit_note' ? RECORD_CREDIT_NOTE : type === 'debit_note' ? RECORD_DEBIT_NOTE : RECORD_INVOICE;
}

interface Shape {
  list: string;
  title: (row: Row) => string;
  subtitle: (row: Row) => string;
}

const SHAPES: Record<RecordGroup, Shape> = {
  invoices: {
    list: '/invoices',
    title: (row) => firstText(row, 'reference', 'invoice_reference', 'number', 'invoice_number'),
    subtitle: (row) => joinParts(invoiceKind(row), customerOf(row), recordTotal(row.total)),
  },
  customers: {
    list: '/customers',
    title: (row) => firstText(row, 'name', 'name_ar'),
    subtitle: () => RECORD_CUSTOMER,
  },
  suppliers: {
    list: '/suppliers',
    title: (row) => firstText(row, 'name', 'name_ar'),
    subtitle: () => RECORD_SUPPLIER,
  },
  products: {
    list: '/products',
    title: (row) => firstText(row, 'name_ar', 'name'),
    subtitle: (row) => joinParts(RECORD_PRODUCT, firstText(row, 'code')),
  },
};

/** The palette entries of one group's list answer. */
export function recordEntries(group: RecordGroup, answer: unknown): PaletteEntry[] {
  const shape = SHAPES[group];
  const entries: PaletteEntry[] = [];
  for (const row of answerRows(answer)) {
    if (entries.length === RECORDS_PER_GROUP) break;
    const id = text(row.id);
    const title = shape.title(row);
    if (id === '' || title === '') continue;
    entries.push({
      key: `record:${group}:${id}`,
      kind: 'record',
      title,
      subtitle: shape.subtitle(row),
      path: `${shape.list}/${encodeURIComponent(id)}`,
    });
  }
  return entries;
}
