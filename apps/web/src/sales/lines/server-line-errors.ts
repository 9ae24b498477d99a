// The back end's field errors on `lines[i].field`, placed at the row and field
// they name. `i` counts the lines as sent (those with a description or a
// product); a text stays on its field until the field holds another value than
// the one that was refused.
import { indexedFieldErrors } from '@/core/feedback/field-error';
import { lineCounts, type EditableLine, type LineField, type LineFieldErrors } from '@/lib/money';

interface RefusedField {
  message: string;
  /** What the field held when it was sent. */
  held: string;
}

export type ServerLineErrors = Readonly<Record<string, Partial<Record<LineField, RefusedField>>>>;

const FIELD_OF: Readonly<Record<string, LineField>> = {
  product_id: 'product',
  description: 'description',
  quantity: 'quantity',
  unit_price: 'unit_price',
  discount: 'discount',
  discount_type: 'discount',
  discount_value: 'discount',
  tax_rate: 'tax',
  tax_category: 'tax',
  unit: 'unit',
};

// The row's own values behind each field, as one comparable text.
function held(line: EditableLine, field: LineField): string {
  const values: Record<LineField, unknown[]> = {
    product: [line.product_id],
    description: [line.description],
    quantity: [line.quantity],
    unit_price: [line.unit_price, line.gross_unit],
    discount: [line.disc_type, line.disc_value],
    tax: [line.tax_rate, line.tax_auto, line.zero_rated],
    unit: [line.unit],
  };
  return JSON.stringify(values[field]);
}

/** The refused fields of `error` for the rows as they were sent. Other names under a line mark its description. */
export function serverLineErrors(error: unknown, sentRows: readonly EditableLine[]): ServerLineErrors {
  const rows = sentRows.filter(lineCounts);
  const byKey = indexedFieldErrors(
    error as Parameters<typeof indexedFieldErrors>[0],
    'lines',
    rows.map((l) => l.key),
  );
  const out: Record<string, Partial<Record<LineField, RefusedField>>> = {};
  for (const line of rows) {
    const entries = byKey[line.key];
    if (!entries) continue;
    const fields: Partial<Record<LineField, RefusedField>> = {};
    for (const [name, message] of Object.entries(entries)) {
      const field = FIELD_OF[name] ?? 'description';
      fields[field] ??= { message, held: held(line, field) };
    }
    out[line.key] = fields;
  }
  return out;
}

/** The texts still standing: each refused field that holds what was sent. */
export function standingLineErrors(errors: ServerLineErrors, lines: readonly EditableLine[]): Record<string, LineFieldErrors> {
  const out: Record<string, LineFieldErrors> = {};
  for (const line of lines) {
    const refused = errors[line.key];
    if (!refused) continue;
    const shown: LineFieldErrors = {};
    for (const [field, r] of Object.entries(refused) as [LineField, RefusedField][]) {
      if (r.held === held(line, field)) shown[field] = r.message;
    }
    if (Object.keys(shown).length > 0) out[line.key] = shown;
  }
  return out;
}

/** The form's own texts first; the back end's fill the fields that have none. */
export function mergeLineErrors(
  own: Readonly<Record<string, LineFieldErrors>>,
  server: Readonly<Record<string, LineFieldErrors>>,
): Record<string, LineFieldErrors> {
  const out: Record<string, LineFieldErrors> = { ...server };
  for (const [key, fields] of Object.entries(own)) out[key] = { ...server[key], ...fields };
  return out;
}
