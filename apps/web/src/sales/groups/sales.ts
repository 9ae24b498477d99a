// Sales on account: invoice forms, credit notes, quotes, receipts and customers. Loaded together as one module.
export { InvoiceFormPage } from '@/sales/pages/invoice-form-page';
export { CreditNoteFormPage } from '@/sales/pages/credit-note-form-page';
export { CreditNotesList } from '@/sales/pages/credit-notes-list';
export { JoFotaraCreditNotePage } from '@/sales/pages/jofotara-credit-note-page';
export { SubscriptionsPage } from '@/sales/pages/subscriptions-page';
export { QuotesList } from '@/sales/pages/quotes-list';
export { QuoteFormPage } from '@/sales/pages/quote-form-page';
export { QuoteDetailPage } from '@/sales/pages/quote-detail-page';
export { ReceiptsList } from '@/sales/pages/receipts-list';
export { ReceivePaymentPage } from '@/sales/pages/receive-payment-page';
export { ReceiptDetailPage } from '@/sales/pages/receipt-detail-page';
export { ReceiptEditPage } from '@/sales/pages/receipt-edit-page';
export { CustomerFormPage } from '@/sales/pages/customer-form-page';
export { CustomerDetailPage } from '@/sales/pages/customer-detail-page';
