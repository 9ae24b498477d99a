// The quick-create catalogue: the "إنشاء" menu and the palette's create entries.
// Paths are company-relative; each entry needs its permission and, when named, its module.
import {
  Banknote,
  ClipboardList,
  FileMinus,
  FilePlus,
  FileText,
  HandCoins,
  NotebookPen,
  PackagePlus,
  Receipt,
  ShoppingCart,
  Truck,
  UserPlus,
  Wallet,
  type LucideIcon,
} from 'lucide-react';
import type { Can, HasModule } from './filter';

export interface QuickCreateItem {
  id: string;
  /** Short label of the menu. */
  label: string;
  /** Full title, as the palette lists it. */
  title: string;
  path: string;
  permission: string;
  module?: string;
  icon: LucideIcon;
}

export const QUICK_CREATE: readonly QuickCreateItem[] = [
  { id: 'invoice', label: 'فاتورة', title: 'فاتورة جديدة', path: '/invoices/new', permission: 'invoices.view', icon: FilePlus },
  { id: 'receipt', label: 'سند قبض', title: 'سند قبض جديد', path: '/receipts/new', permission: 'payments.view', icon: HandCoins },
  {
    id: 'quote',
    label: 'عرض سعر',
    title: 'عرض سعر جديد',
    path: '/quotes/new',
    permission: 'quotes.view',
    module: 'quotes',
    icon: FileText,
  },
  {
    id: 'credit-note',
    label: 'إشعار دائن',
    title: 'إشعار دائن جديد',
    path: '/credit-notes/jofotara',
    permission: 'invoices.view',
    icon: FileMinus,
  },
  { id: 'customer', label: 'عميل', title: 'عميل جديد', path: '/customers/new', permission: 'customers.view', icon: UserPlus },
  {
    id: 'supplier',
    label: 'مورد',
    title: 'مورد جديد',
    path: '/suppliers/new',
    permission: 'suppliers.view',
    module: 'purchases',
    icon: Truck,
  },
  {
    id: 'expense',
    label: 'مصروف',
    title: 'مصروف جديد',
    path: '/expenses/new',
    permission: 'expenses.view',
    module: 'purchases',
    icon: Wallet,
  },
  {
    id: 'bill',
    label: 'فاتورة شراء',
    title: 'فاتورة شراء جديدة',
    path: '/purchases/new',
    permission: 'purchases.view',
    module: 'purchases',
    icon: ShoppingCart,
  },
  {
    id: 'purchase-order',
    label: 'أمر شراء',
    title: 'أمر شراء جديد',
    path: '/purchase-orders/new',
    permission: 'purchases.view',
    module: 'purchases',
    icon: ClipboardList,
  },
  {
    id: 'payout',
    label: 'سند صرف',
    title: 'سند صرف جديد',
    path: '/supplier-payments/new',
    permission: 'supplier_payments.view',
    module: 'purchases',
    icon: Receipt,
  },
  {
    id: 'cheque',
    label: 'إصدار شيك لمورد',
    title: 'إصدار شيك لمورد',
    path: '/cheques/new',
    permission: 'cheques.view',
    module: 'cheques',
    icon: Banknote,
  },
  {
    id: 'journal',
    label: 'قيد يدوي',
    title: 'قيد يدوي جديد',
    path: '/journal/new',
    permission: 'accounting.view',
    module: 'accounting',
    icon: NotebookPen,
  },
  { id: 'product', label: 'منتج', title: 'منتج جديد', path: '/products/new', permission: 'products.view', icon: PackagePlus },
];

/** The entries this user may create in this company, in catalogue order. */
export function filterQuickCreate(can: Can, hasModule: HasModule, items: readonly QuickCreateItem[] = QUICK_CREATE): QuickCreateItem[] {
  return items.filter((item) => can(item.permission) && (item.module === undefined || hasModule(item.module)));
}
