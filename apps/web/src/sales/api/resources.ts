// The cache names the sales writes touch: each write invalidates exactly these
// (and the dashboard, always).

export const INVOICES = 'invoices';
export const QUOTES = 'quotes';
export const INVOICE_FORM = 'invoice-form';
export const SETTINGS = 'settings';

/** Invoices and credit notes. */
export const INVOICE_WRITE_TOUCHES = ['invoices', 'customers', 'products', 'receipts', 'treasury'] as const;
export const QUOTE_WRITE_TOUCHES = ['quotes'] as const;
export const QUOTE_CONVERT_TOUCHES = ['quotes', 'invoices', 'customers'] as const;
/** A deleted draft: the lists, not the record's own queries. */
export const INVOICE_DELETE_TOUCHES = ['customers', 'quotes'] as const;
export const JOFOTARA_SETTINGS_TOUCHES = ['settings', 'invoice-form'] as const;
