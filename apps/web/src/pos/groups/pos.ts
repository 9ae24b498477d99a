// The point of sale: cashier, shifts, transactions and the batch. Loaded together as one module.
export { CashierPage } from '@/pos/pages/cashier-page';
export { PosSessionsList } from '@/pos/pages/pos-sessions-list';
export { PosSessionPage } from '@/pos/pages/pos-session-page';
export { PosBatchPage } from '@/pos/pages/pos-batch-page';
export { PosTransactionsList } from '@/pos/pages/pos-transactions-list';
export { PosTransactionDetailPage } from '@/pos/pages/pos-transaction-detail-page';
export { PosRefundPage } from '@/pos/pages/pos-refund-page';
