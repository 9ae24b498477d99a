// Cheques and the cash boxes and banks they move through. Loaded together as one module.
export { ChequesList } from '@/purchasing/pages/cheques-list';
export { IssueChequePage } from '@/purchasing/pages/issue-cheque-page';
export { ChequeBatchPage } from '@/purchasing/pages/cheque-batch-page';
export { ChequesSchedulePage } from '@/purchasing/pages/cheques-schedule-page';
export { ChequeDetailPage } from '@/purchasing/pages/cheque-detail-page';
export { BanksPage } from '@/purchasing/pages/banks-page';
