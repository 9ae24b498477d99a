// The report catalogue of the reports hub, as data: each report's category, title,
// the question it answers and its company-relative link, in display order.
// The command palette lists the same items.

/** Category labels, in display order. */
export const REPORT_CATEGORIES = {
  performance: 'الأرباح والأداء',
  position: 'المركز المالي',
  cash: 'النقدية والبنوك',
  parties: 'العملاء والموردون',
  tax: 'الضريبة والفوترة الإلكترونية',
  inventory: 'المخزون',
} as const;

export type ReportCategory = (typeof REPORT_CATEGORIES)[keyof typeof REPORT_CATEGORIES];

export interface ReportCatalogueItem {
  category: ReportCategory;
  title: string;
  question: string;
  link: string;
}

const C = REPORT_CATEGORIES;

export const REPORT_CATALOGUE: readonly ReportCatalogueItem[] = [
  { category: C.performance, title: 'قائمة الدخل', question: 'كم ربحت هذه الفترة؟', link: '/statements/income' },
  { category: C.performance, title: 'المبيعات والأرباح', question: 'أي منتج يربحني أكثر؟', link: '/reports/profit' },
  { category: C.performance, title: 'المبيعات حسب العميل', question: 'من أكبر عملائي؟', link: '/reports/sales?tab=customers' },
  { category: C.performance, title: 'قائمة الدخل الشهرية', question: 'كيف تتغيّر أرباحي شهراً بشهر؟', link: '/reports/monthly' },
  { category: C.performance, title: 'تحليل المبيعات والمصاريف', question: 'أين تذهب مصاريفي ومن أكبر عملائي؟', link: '/reports/analysis' },
  { category: C.performance, title: 'الحركة اليومية', question: 'ماذا حدث اليوم؟', link: '/reports/daily' },
  { category: C.performance, title: 'القوائم المقارنة', question: 'كيف أقارن بالسنة الماضية؟', link: '/reports/comparative' },
  { category: C.position, title: 'الميزانية العمومية', question: 'ماذا أملك وماذا عليّ؟', link: '/statements/balance-sheet' },
  { category: C.position, title: 'ميزان المراجعة', question: 'هل الحسابات متوازنة؟ (للمحاسب)', link: '/statements/trial-balance' },
  {
    category: C.position,
    title: 'ميزان المراجعة التفصيلي',
    question: 'لكل حساب: الافتتاحي وحركة الفترة والختامي (للمحاسب)',
    link: '/statements/trial-balance-detail',
  },
  { category: C.position, title: 'كشف حساب', question: 'كشف حساب لأي عميل أو مورد أو موظف أو حساب', link: '/reports/statement' },
  { category: C.position, title: 'دفتر الأستاذ', question: 'كل حركات حساب معيّن', link: '/accounts' },
  { category: C.position, title: 'مستندات بلا قيد', question: 'فواتير أو سندات صدرت ولم يُسجَّل لها قيد', link: '/reports/without-journal' },
  { category: C.cash, title: 'التدفقات النقدية', question: 'من أين جاء النقد وأين ذهب؟', link: '/reports/cash' },
  { category: C.cash, title: 'الصناديق والبنوك', question: 'كم معي الآن وأين؟', link: '/banks' },
  { category: C.cash, title: 'الشيكات المستحقة', question: 'ما الشيكات التي تستحق قريباً؟', link: '/cheques?due=week' },
  { category: C.cash, title: 'تحصيل وصرف الشيكات', question: 'ما الشيكات التي دخلت البنك؟', link: '/reports/cheque-clearings' },
  { category: C.cash, title: 'جدول استحقاق الشيكات', question: 'متى تستحق الشيكات الواردة والصادرة؟', link: '/cheques/schedule' },
  { category: C.parties, title: 'أعمار الذمم المدينة', question: 'من تأخّر في الدفع وكم؟', link: '/reports/aging' },
  { category: C.parties, title: 'كشف حساب عميل', question: 'كل حركات عميل مع الرصيد', link: '/reports/statement?type=customer' },
  { category: C.parties, title: 'كشف حساب مورد', question: 'كل حركات مورد مع الرصيد', link: '/reports/statement?type=supplier' },
  { category: C.parties, title: 'أعمار الموردين', question: 'لمن عليّ أن أدفع قريباً؟', link: '/reports/suppliers' },
  { category: C.parties, title: 'تقرير المشتريات', question: 'ماذا اشتريت ومن مَن؟', link: '/reports/purchases' },
  { category: C.tax, title: 'إقرار الضريبة العامة على المبيعات', question: 'كم ضريبة عليّ أن أدفع؟', link: '/vat' },
  { category: C.tax, title: 'تقرير مبيعات الفواتير', question: 'قائمة فواتير الفترة بحالة الدفع وجو فوترة', link: '/reports/invoices' },
  { category: C.tax, title: 'تقرير مبيعات نقاط البيع', question: 'إيصالات الكاشير نقدي وبطاقات وضريبة', link: '/reports/pos' },
  { category: C.tax, title: 'المرتجعات والإشعارات', question: 'إشعارات دائنة صدرت ولماذا', link: '/reports/returns' },
  { category: C.tax, title: 'سجل الفوترة الإلكترونية', question: 'ما قُبل وما رُفض ولماذا', link: '/reports/invoices?show=jofotara' },
  { category: C.inventory, title: 'تقييم المخزون', question: 'كم تساوي البضاعة عندي؟', link: '/reports/inventory' },
  {
    category: C.inventory,
    title: 'كشف الجرد اللحظي',
    question: 'الكمية والتكلفة لكل منتج، جاهز للطباعة',
    link: '/reports/inventory?tab=sheet',
  },
  { category: C.inventory, title: 'كرت المنتج', question: 'دخول وخروج منتج معيّن', link: '/reports/inventory?tab=card' },
  { category: C.inventory, title: 'ماذا أطلب؟', question: 'ما الذي نفد أو قارب؟', link: '/reports/inventory?tab=reorder' },
  { category: C.inventory, title: 'المخزون الراكد', question: 'ما الذي لا يُباع؟', link: '/reports/inventory?tab=slow' },
  { category: C.inventory, title: 'الجرد والتسويات', question: 'ما الفروقات بعد الجرد؟', link: '/reports/inventory?tab=counts' },
];

/** The categories that hold at least one item, in catalogue order. */
export function reportCategories(items: readonly ReportCatalogueItem[] = REPORT_CATALOGUE): ReportCategory[] {
  const seen: ReportCategory[] = [];
  for (const item of items) if (!seen.includes(item.category)) seen.push(item.category);
  return seen;
}
