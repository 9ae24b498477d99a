// Arabic labels of the permission model: roles, permission groups, resources and actions.

export const ROLE_NAMES: Readonly<Record<string, string>> = {
  owner: 'المالك',
  admin: 'المدير',
  accountant: 'المحاسب',
  sales: 'المبيعات',
  viewer: 'مشاهد',
  cashier: 'الكاشير',
  storekeeper: 'أمين المستودع',
  auditor: 'المدقق',
  custom: 'دور مخصص',
  super_admin: 'مدير المنصة',
};

export const PERMISSION_GROUP_LABELS = {
  sales: 'المبيعات',
  purchases: 'المشتريات',
  cashInventory: 'النقدية والمخزون',
  accountingAdmin: 'المحاسبة والإدارة',
} as const;

export const RESOURCE_LABELS: Readonly<Record<string, string>> = {
  invoices: 'الفواتير',
  quotes: 'العروض',
  customers: 'العملاء',
  payments: 'سندات القبض',
  purchases: 'فواتير الشراء',
  suppliers: 'الموردون',
  supplier_payments: 'سندات الصرف',
  expenses: 'المصاريف',
  cheques: 'الشيكات',
  products: 'المنتجات',
  inventory: 'المخزون',
  pos: 'الكاشير',
  accounting: 'المحاسبة',
  reports: 'التقارير',
  settings: 'الإعدادات',
  team: 'الفريق',
  activity: 'السجل',
};

export const ACTION_LABELS: Readonly<Record<string, string>> = {
  view: 'عرض',
  create: 'إنشاء',
  edit: 'تعديل',
  delete: 'حذف',
  manage: 'إدارة',
  use: 'بيع',
  adjust: 'تسوية',
  post: 'قيود',
};
