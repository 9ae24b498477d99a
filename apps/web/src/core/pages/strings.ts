export const PRODUCT_NAME_AR = 'قلمور';

export const SOON_AR = 'قريباً';
export const SOON_STATE_TITLE_AR = 'هذه الشاشة تنتقل إلى الواجهة الجديدة قريباً';
export const SOON_TEXT_BEFORE_AR = 'ما زالت «';
export const SOON_TEXT_AFTER_AR = '» تعمل كما هي في التطبيق الحالي، وبياناتك نفسها هناك. ننقل الشاشات واحدة واحدة حتى لا يتغيّر شيء فجأة.';
export const SOON_HOME_AR = 'الرئيسية';
export const SOON_OPEN_CURRENT_AR = 'افتح التطبيق الحالي';

export const NOT_FOUND_TITLE_AR = 'الصفحة غير موجودة';
export const NOT_FOUND_TEXT_AR = 'ربما تغيّر الرابط أو كُتب بشكل خاطئ.';
export const NOT_FOUND_HOME_AR = 'العودة للرئيسية';

export const DOC_NOT_FOUND_TITLE_AR = 'المستند غير موجود';
export const DOC_NOT_FOUND_TEXT_AR = 'الرابط غير صحيح أو قديم. افتح المستند من القائمة.';

/**
 * Titles of the screens that still show the interim page, by export name:
 * the navigation label, or the quick-create title for pages that only create.
 * A page missing here is titled "قريباً".
 */
export const INTERIM_TITLES_AR: Readonly<Record<string, string>> = {
  SignIn: 'تسجيل الدخول',
  Dashboard: 'الرئيسية',
  AccountPage: 'حسابي',
  InvoicesList: 'الفواتير',
  ReceiptsList: 'سندات القبض',
  ReceivePaymentPage: 'سند قبض جديد',
  CustomersList: 'العملاء',
  QuotesList: 'عروض الأسعار',
  CreditNotesList: 'الإشعارات الدائنة',
  JoFotaraCreditNotePage: 'إشعار دائن جديد',
  SubscriptionsPage: 'الاشتراكات',
  AppointmentsPage: 'المواعيد',
  CashierPage: 'الكاشير',
  PosTransactionsList: 'العمليات',
  PosSessionsList: 'الفترات',
  PosBatchPage: 'دفعة مجمّعة',
  PurchasesList: 'فواتير الشراء',
  PurchaseFormPage: 'فاتورة شراء جديدة',
  ExpensesList: 'المصاريف',
  ExpenseFormPage: 'مصروف جديد',
  SupplierPaymentsList: 'سندات الصرف',
  SupplierPaymentFormPage: 'سند صرف جديد',
  SuppliersList: 'الموردون',
  PurchaseOrdersList: 'أوامر الشراء',
  BanksPage: 'الصناديق والبنوك',
  ChequesList: 'الشيكات',
  IssueChequePage: 'إصدار شيك لمورد',
  ProductsList: 'المنتجات والخدمات',
  InventoryPage: 'المخزون والحركات',
  WarehousesPage: 'المستودعات',
  StockCountPage: 'الجرد والتحويل',
  StockTransferPage: 'الجرد والتحويل',
  LabelsPage: 'الملصقات',
  EmployeesPage: 'الموظفون',
  PayrollPage: 'كشف الرواتب',
  ProjectsPage: 'المشاريع',
  ReportsHub: 'التقارير والتحليلات',
  JournalList: 'القيود',
  ManualJournalPage: 'قيد يدوي جديد',
  AccountsPage: 'شجرة الحسابات',
  VatReportPage: 'ضريبة المبيعات',
  StatementsPage: 'القوائم المالية',
  OpeningBalancesPage: 'الأرصدة الافتتاحية',
  FiscalYearsPage: 'السنة المالية والإقفال',
  SettingsPage: 'الإعدادات والإدارة',
  SupportPage: 'المساعدة والدعم',
};
