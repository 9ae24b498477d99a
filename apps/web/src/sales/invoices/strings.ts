// Texts of the invoice pages: chips, list, detail and actions.

// Chips of the derived display state
export const DOC_CHIP = {
  draft: 'مسودة',
  draft_numbered: 'مسودة مرقّمة',
  issued: 'معتمدة',
  cancelled: 'ملغاة',
  credited: 'عليها إشعار دائن',
} as const;
export const EINV_CHIP = {
  not_sent: { text: 'لم تُرسل', full: 'الفوترة: لم تُرسل' },
  accepted: { text: 'مفوترة', full: 'مفوترة إلكترونياً' },
  rejected: { text: 'مرفوضة — أُعيدت مسودة', full: 'مرفوضة — أُعيدت مسودة' },
} as const;
export const PAY_PAID = 'مدفوعة';
export const PAY_BY_CHEQUE = 'مسددة بشيك — بانتظار الصرف';
export const PAY_PARTIAL = 'مدفوعة جزئياً';
export const PAY_UNPAID = 'غير مدفوعة';
export const PAY_OVERDUE = 'متأخرة';
export const DUE_TODAY = 'تستحق اليوم';
export const DUE_TOMORROW = 'تستحق غداً';
export const DUE_IN_TWO = 'تستحق بعد يومين';
export const dueInDays = (n: number) => `تستحق بعد ${n} أيام`;

/** A day count in words after "متأخرة". */
export function daysInWords(n: number): string {
  if (n === 1) return 'يوماً واحداً';
  if (n === 2) return 'يومين';
  if (n >= 3 && n <= 10) return `${n} أيام`;
  return `${n} يوماً`;
}

export const REF_DRAFT = 'مسودة';
export const REF_NONE = '—';
export const CHEQUE_NOTE = 'عليها شيك لم يُصرف بعد';

// List
export const LIST_TITLE = 'الفواتير';
/** The pager's unit: a plural without the article ("عرض 1–20 من 134 فواتير"). */
export const LIST_UNIT = 'فواتير';
export const NEW_INVOICE = 'فاتورة جديدة';
export const EMPTY_TITLE = 'لا فواتير بعد';
export const SEARCH_PLACEHOLDER = 'رقم الفاتورة أو اسم العميل';
export const VIEW_TABS_LABEL = 'عرض الفواتير';
export const VIEW_LABELS = {
  all: 'الكل',
  unpaid: 'غير مدفوعة',
  overdue: 'متأخرة',
  draft: 'مسودات',
  paid_by_cheque: 'مسددة بشيك',
} as const;
export const STATUS_LABELS = {
  draft: 'مسودة',
  issued: 'صادرة',
  sent: 'مُرسلة',
  partially_paid: 'مدفوعة جزئياً',
  paid: 'مدفوعة',
  overdue: 'متأخرة',
  credited: 'مُسترجعة',
  cancelled: 'ملغاة',
} as const;
export const TYPE_LABELS = {
  standard: 'فواتير',
  credit_note: 'إشعارات دائنة',
  debit_note: 'إشعارات مدينة',
} as const;
export const TYPE_SINGULAR = {
  standard: 'فاتورة',
  credit_note: 'إشعار دائن',
  debit_note: 'إشعار مدين',
} as const;
export const ALL_STATUSES = 'كل الحالات';
export const ALL_TYPES = 'كل الأنواع';
export const FROM = 'من تاريخ';
export const TO = 'إلى تاريخ';
export const STATUS_FILTER = 'الحالة';
export const TYPE_FILTER = 'النوع';
export const FILTERS_LABEL = 'تصفية الفواتير';

export const CARD_REMAINING = 'المتبقي على فواتير الآجل';
export const CARD_REMAINING_HINT = 'بعد خصم الإشعارات الدائنة · قبل الدفعات غير المربوطة';
export const CARD_OVERDUE = 'منها متأخر';
export const cardOverdueHint = (count: string) => `${count} فاتورة`;
export const CARD_CHEQUES = 'مغطّى بشيكات لم تُحصّل';
export const CARD_NEEDS_FIX = 'تحتاج إصلاحاً';
export const CARD_NEEDS_FIX_SOME = 'مرفوضة — أُعيدت مسودة';
export const CARD_NEEDS_FIX_NONE = 'لا شيء';
export const FOOTER_NOTE = 'المجموع لكل نتائج التصفية لا لهذه الصفحة وحدها، دون المسودات والمرفوضة والملغاة، وبعد خصم الإشعارات الدائنة.';
export const FOOTER_TOTAL = 'المجموع';

// Columns (also the export columns)
export const COL_NUMBER = 'الرقم';
export const COL_TYPE = 'النوع';
export const COL_DATE = 'التاريخ';
export const COL_DUE = 'الاستحقاق';
export const COL_CUSTOMER = 'العميل';
export const COL_STATUS = 'الحالة';
export const COL_SUBTOTAL = 'قبل الضريبة';
export const COL_TAX = 'الضريبة';
export const COL_TOTAL = 'الإجمالي';
export const COL_PAID = 'المدفوع';
export const COL_REMAINING = 'المتبقي';
export const EXPORT = 'تصدير';
export const CASH_CUSTOMER = 'عميل نقدي';

// Bulk delete
export const bulkDeleteButton = (n: number) => `حذف المسودات المحددة (${n})`;
export const BULK_DELETE_TITLE = 'حذف المسودات المحددة';
export const bulkDeleteText = (n: number) => `تُحذف ${n} مسودة غير مرقّمة نهائياً. الفواتير الصادرة والمسودات المرقّمة لا تُحذف.`;
export const bulkKeptNote = (n: number) => `${n} من المحدد ليست مسودات غير مرقّمة فلن تُحذف.`;
export const bulkDeleted = (n: number) => `حُذفت ${n} مسودة`;
export const bulkPartly = (done: number, all: number) => `حُذفت ${done} من ${all} مسودة — تعذّر حذف الباقي.`;
export const DELETE = 'حذف';
export const BACK = 'تراجع';

// Detail
export const ALL_INVOICES = 'كل الفواتير';
export const INVOICE_TITLE = 'الفاتورة';
export const ACTIONS_LABEL = 'إجراءات الفاتورة';
export const ISSUE = 'إصدار';
export const ISSUE_AND_SEND = 'إصدار وإرسال';
export const RESEND_SAME_NUMBER = 'أعد الإرسال بالرقم نفسه';
export const issuedToast = (ref: string) => `صدرت الفاتورة ${ref}`.trim();
export const SENT_SUFFIX = ' وأُرسلت للفوترة الإلكترونية';
export const RECORD_PAYMENT = 'تسجيل سند قبض';
export const SHARE = 'مشاركة';
export const SHARE_DRAFT = 'المسودة لا تُشارَك: أصدر الفاتورة أولاً ثم شاركها.';
export const SHARE_COPIED = 'نُسخ رابط الفاتورة';
export const SHARE_NO_ADDRESS = 'لا يوجد عنوان ويب عام لمشاركة المستندات في إعدادات هذه النسخة.';
export const COPY_FAILED = 'تعذّر النسخ. انسخ الرابط يدوياً:';
export const EDIT = 'تعديل';
export const FIX = 'أصلح';
export const MARK_SENT = 'أُرسلت للعميل';
export const MARKED_SENT = 'سُجّل أنها أُرسلت للعميل';
export const CREDIT_NOTE = 'إشعار دائن';
export const MORE = 'المزيد';
export const DELETE_DRAFT = 'حذف المسودة';
export const DELETE_DRAFT_TEXT = 'تُحذف المسودة نهائياً ولا تظهر في القوائم.';
export const DELETED = 'حُذفت المسودة';
export const CANCEL = 'إلغاء';
export const CANCEL_DRAFT = 'إلغاء المسودة';
export const CANCEL_REASON = 'السبب (يظهر في السجل)';
export const CANCEL_REASON_REQUIRED = 'اكتب السبب';
export const CANCEL_EXPLAIN = 'الإلغاء لا يحذف شيئاً: تبقى ظاهرة بحالة «ملغاة» وخارج كل الأرصدة.';
export const CANCELLED = 'أُلغيت';
export const CONFIRM_CANCEL = 'تأكيد الإلغاء';

export const UNLINKED_CREDIT_NOTE =
  'هذا الإشعار غير مربوط بفاتورة أصلية، لذلك يرفضه نظام الفوترة الوطنية. اربطه بالفاتورة الأصلية ثم يُعاد إرساله.';
export const LINK_AND_RESEND = 'ربط بالفاتورة الأصلية وإعادة الإرسال';
export const LINK_PICK_TITLE = 'اختر الفاتورة الأصلية';
export const LINK_PICK_HINT = 'فواتير العميل نفسه الصادرة';
export const LINK_NONE = 'لا فواتير صادرة لهذا العميل';
export const linkedAndSent = (ref: string) => `رُبط الإشعار بالفاتورة ${ref} وأُرسل للفوترة الوطنية`;
export const linkedNotSent = (ref: string) => `رُبط الإشعار بالفاتورة ${ref}، لكن لم يكتمل الإرسال — التفاصيل في بطاقة الفوترة الإلكترونية`;

export const DETAILS = 'البيانات';
export const CUSTOMER = 'العميل';
export const ISSUE_DATE = 'تاريخ الإصدار';
export const DUE_DATE = 'تاريخ الاستحقاق';
export const PAYMENT = 'طريقة الدفع';
export const PAYMENT_LABELS = { credit: 'آجل (على الحساب)', cash: 'نقداً', bank: 'تحويل' } as const;
export const ORIGINAL_INVOICE = 'الفاتورة الأصلية';
export const NOTES = 'ملاحظات';
export const LINES = 'البنود';
export const FIGURES = 'المبالغ';
export const TOTAL = 'الإجمالي';
export const CREDITED = 'إشعارات دائنة';
export const PAID = 'المدفوع';
export const REMAINING = 'المتبقي';
export const PENDING_CHEQUES = 'شيكات لم تُصرف';
export const RELATED = 'المستندات المرتبطة';
export const HISTORY = 'السجل';
export const JOURNAL = 'القيد المحاسبي';
export const ACTIVITY = 'سجل النشاطات';
export const NO_JOURNAL = 'لا قيد لهذا المستند بعد.';
/** History entries by the kind the back end records. */
export const EVENT_LABELS: Readonly<Record<string, string>> = {
  created: 'أُنشئت',
  edited: 'عُدّلت',
  issued: 'صدرت',
  sent: 'سُجّل أنها أُرسلت للعميل',
  cancelled: 'أُلغيت',
  credit_note: 'صدر عليها إشعار دائن',
  linked: 'رُبطت بالفاتورة الأصلية',
  submitted: 'أُرسلت للفوترة الوطنية',
  accepted: 'قبلتها الفوترة الوطنية',
  approved: 'قبلتها الفوترة الوطنية',
  rejected: 'رفضتها الفوترة الوطنية',
  unknown: 'لم يصل رد الفوترة الوطنية',
};
export const EVENT_OTHER = 'تغيير';
export const DEBIT = 'مدين';
export const CREDIT = 'دائن';
export const ACCOUNT = 'الحساب';
export const PRINT_PREVIEW = 'معاينة';
export const PRINT = 'طباعة';
export const RELATED_RECEIPT = 'سند قبض';
export const RELATED_CREDIT = 'إشعار دائن';
export const RELATED_INVOICE = 'فاتورة';
export const CREDIT_NOTE_OF = 'إشعار دائن على';
export const QUANTITY = 'الكمية';
export const PRICE = 'السعر';
export const DISCOUNT = 'الخصم';
export const TAX = 'الضريبة';
export const LINE_TOTAL = 'الصافي';
export const DESCRIPTION = 'الوصف';
