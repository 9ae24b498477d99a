// Buying and paying: suppliers, purchase invoices and orders, supplier payments, expenses. Loaded together as one module.
export { SuppliersList } from '@/purchasing/pages/suppliers-list';
export { SupplierFormPage } from '@/purchasing/pages/supplier-form-page';
export { SupplierDetailPage } from '@/purchasing/pages/supplier-detail-page';
export { PurchasesList } from '@/purchasing/pages/purchases-list';
export { PurchaseFormPage } from '@/purchasing/pages/purchase-form-page';
export { StandaloneReturnPage } from '@/purchasing/pages/standalone-return-page';
export { PurchaseDetailPage } from '@/purchasing/pages/purchase-detail-page';
export { PurchaseEditPage } from '@/purchasing/pages/purchase-edit-page';
export { PurchaseOrdersList } from '@/purchasing/pages/purchase-orders-list';
export { PurchaseOrderFormPage } from '@/purchasing/pages/purchase-order-form-page';
export { PurchaseOrderDetailPage } from '@/purchasing/pages/purchase-order-detail-page';
export { SupplierPaymentsList } from '@/purchasing/pages/supplier-payments-list';
export { SupplierPaymentFormPage } from '@/purchasing/pages/supplier-payment-form-page';
export { SupplierPaymentDetailPage } from '@/purchasing/pages/supplier-payment-detail-page';
export { ExpensesList } from '@/purchasing/pages/expenses-list';
export { ExpenseFormPage } from '@/purchasing/pages/expense-form-page';
export { ExpenseDetailPage } from '@/purchasing/pages/expense-detail-page';
