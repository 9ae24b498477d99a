// Invoices and quotes opened from a shared link, without signing in. Loaded together as one module.
export { PublicInvoicePage } from '@/sales/pages/public-invoice-page';
export { PublicQuotePage } from '@/sales/pages/public-quote-page';
