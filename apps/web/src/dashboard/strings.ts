// Arabic texts of the dashboard.

export const GREETING_MORNING_AR = 'صباح الخير';
export const GREETING_EVENING_AR = 'مساء الخير';

export const WEEKDAYS_AR = ['الأحد', 'الاثنين', 'الثلاثاء', 'الأربعاء', 'الخميس', 'الجمعة', 'السبت'] as const;

/** Levantine month names, January first. */
export const MONTHS_AR = [
  'كانون الثاني',
  'شباط',
  'آذار',
  'نيسان',
  'أيار',
  'حزيران',
  'تموز',
  'آب',
  'أيلول',
  'تشرين الأول',
  'تشرين الثاني',
  'كانون الأول',
] as const;

export const PERIOD_SELECT_AR = 'فترة المبيعات';
export const RANGE_LABELS_AR = {
  '7days': 'آخر 7 أيام',
  '14days': 'آخر 14 يوماً',
  month: 'آخر 30 يوماً',
  year: 'هذه السنة',
} as const;

export const ACTIONS_AR = {
  expense: 'مصروف',
  receipt: 'سند قبض',
  invoice: 'فاتورة جديدة',
} as const;

export const LOADING_PERIOD_AR = 'جارٍ تحميل الفترة';

export const SETUP_AR = {
  title: 'ابدأ مع قلمور',
  /** "N من M خطوات" */
  progress: (done: number, total: number) => `${done} من ${total} خطوات`,
  next: 'الخطوة التالية:',
  help: 'اطلب مساعدة في الإعداد',
  hide: 'إخفاء',
  hideLabel: 'إخفاء قائمة البدء',
} as const;

export const ATTENTION_AR = {
  title: 'يحتاج انتباهك',
  open: 'عرض',
} as const;

export const CASH_AR = {
  title: 'النقد المتوفر الآن',
  hint: 'الصناديق والبنوك · لحظي',
} as const;

export const CHEQUES_DUE_AR = {
  title: 'شيكات مستحقة للتحصيل',
  count: (n: number) => `عدد الشيكات: ${n}`,
} as const;

export const RECEIVABLES_AR = {
  title: 'ذمم العملاء',
  overdue: 'منها متأخرة: ',
} as const;

export const PAYABLES_AR = {
  title: 'ذمم الموردين',
  overdue: 'منها متأخرة: ',
} as const;

export const SALES_AR = {
  title: (periodLabel: string) => `المبيعات · ${periodLabel}`,
  hint: 'شاملة الضريبة · بعد خصم الإشعارات الدائنة',
} as const;

export const SALES_VS_COLLECTIONS_AR = {
  title: 'المبيعات مقابل التحصيلات',
  sales: 'مبيعات الفترة (بعد الإشعارات الدائنة)',
  collections: 'تحصيلات الفترة',
  ratio: 'نسبة التحصيل',
  day: 'اليوم',
  chartLabel: 'مخطط المبيعات والتحصيلات حسب اليوم',
} as const;

export const AGING_AR = {
  title: 'صحة الذمم',
  current: 'غير مستحقة بعد',
  days30: 'متأخرة 1–30 يوماً',
  days31Plus: 'متأخرة 31 يوماً فأكثر',
  avgDays: 'متوسط أيام التحصيل',
  terms: 'مقابل شروط الدفع',
  days: (n: number) => `${n} يوماً`,
} as const;

export const BEST_SELLERS_AR = {
  title: 'الأكثر مبيعاً',
  empty: 'لا مبيعات كافية',
  qty: 'الكمية',
} as const;

export const APPOINTMENTS_AR = {
  title: 'مواعيد هذا الأسبوع',
  all: 'كل المواعيد',
} as const;

export const APPOINTMENT_STATUS_AR: Readonly<Record<string, string>> = {
  pending: 'بانتظار التأكيد',
  confirmed: 'مؤكد',
  completed: 'تم',
  cancelled: 'ملغى',
};

export const EINVOICING_AR = {
  title: 'الفوترة الإلكترونية',
  connected: 'متصل',
  disconnected: 'غير متصل',
  accepted: 'مقبولة',
  rejected: 'مرفوضة',
  notSent: 'لم تُرسل',
  lastRejected: 'آخر فاتورة مرفوضة',
} as const;

export const LOW_STOCK_AR = {
  title: 'مخزون منخفض',
  none: 'كل المنتجات فوق الحد الأدنى.',
  min: 'الحد الأدنى',
  more: (n: number) => `و${n} منتجات أخرى`,
} as const;

export const TOP_DEBTORS_AR = {
  title: 'أكبر المدينين',
  hint: 'أرصدة مرحّلة فقط',
  overdue: 'متأخر: ',
} as const;

export const RECENT_AR = {
  title: 'آخر المستندات',
  emptyTitle: 'لا مستندات بعد',
  emptyText: 'أول فاتورة تصدرها تظهر هنا مع حالتها في الفوترة الإلكترونية والدفع.',
} as const;

/** Chips of a recent document: its state, then its e-invoicing state. */
export const DOC_CHIPS_AR = {
  draft: 'مسودة',
  cancelled: 'ملغاة',
  credited: 'عليها إشعار دائن',
  paid: 'مدفوعة',
  partial: 'مدفوعة جزئياً',
  overdue: 'متأخرة',
  issued: 'معتمدة',
  einvAccepted: 'مفوترة',
  einvRejected: 'مرفوضة — أُعيدت مسودة',
  einvNotSent: 'لم تُرسل',
} as const;

export const INVOICE_COUNTS_AR = {
  title: 'الفواتير',
  draft: 'مسودات',
  issued: 'معتمدة',
  paid: 'مدفوعة',
  overdue: 'متأخرة',
} as const;
