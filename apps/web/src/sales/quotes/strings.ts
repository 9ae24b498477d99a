// Texts of the quote pages.

export const LIST_TITLE = 'عروض الأسعار';
export const LIST_UNIT = 'عروض أسعار';
export const NEW_QUOTE = 'عرض سعر جديد';
export const EMPTY = 'لا عروض أسعار بعد';
export const SEARCH = 'رقم العرض أو اسم العميل';
export const TABS_LABEL = 'حالة العروض';
export const TABS = {
  all: 'الكل',
  draft: 'مسودات',
  sent: 'مُرسلة',
  accepted: 'مقبولة',
  expired: 'منتهية',
  converted: 'محوّلة',
} as const;
export const STATUS_CHIP = {
  draft: 'مسودة',
  sent: 'مُرسل',
  accepted: 'مقبول',
  rejected: 'مرفوض',
  expired: 'منتهي',
  converted: 'حُوّل إلى فاتورة',
} as const;
export const EXPIRED_CHIP = 'انتهت صلاحيته';
export const EXPIRES_TODAY = 'ينتهي اليوم';
export const expiresIn = (n: number) => `ينتهي بعد ${n} أيام`;
export const REF_DRAFT = 'مسودة';

export const COL_NUMBER = 'الرقم';
export const COL_DATE = 'التاريخ';
export const COL_EXPIRY = 'ينتهي في';
export const COL_CUSTOMER = 'العميل';
export const COL_STATUS = 'الحالة';
export const COL_TOTAL = 'الإجمالي';

// Detail
export const ALL_QUOTES = 'كل العروض';
export const QUOTE_TITLE = 'عرض السعر';
export const ACTIONS = 'إجراءات العرض';
export const STEPS_LABEL = 'مراحل العرض';
export const STEPS = ['مسودة', 'مُرسل للعميل', 'قبله العميل', 'فاتورة'] as const;
export const MARK_SENT = 'علّمه مُرسلاً';
export const MARKED_SENT = 'عُلِّم مُرسلاً';
export const MARK_ACCEPTED = 'قبله العميل';
export const MARKED_ACCEPTED = 'عُلِّم مقبولاً';
export const MARK_REJECTED = 'رفضه العميل';
export const MARKED_REJECTED = 'عُلِّم مرفوضاً';
export const REOPEN = 'أعد فتحه';
export const REOPENED = 'أُعيد فتح العرض';
export const CONVERT = 'تحويل إلى فاتورة';
export const CONVERT_HINT = 'يُحوَّل العرض إلى فاتورة بعد أن يقبله العميل — علّمه مقبولاً أولاً.';
export const converted = (ref: string) => `أُنشئت مسودة الفاتورة ${ref}`.trim();
export const CONVERTED_TO = 'حُوّل إلى الفاتورة';
export const EDIT = 'تعديل';
export const DELETE = 'حذف المسودة';
export const DELETE_TEXT = 'تُحذف المسودة نهائياً ولا تظهر في القوائم. العرض المرسل لا يُحذف — يُعلَّم مرفوضاً.';
export const DELETED = 'حُذفت المسودة';
export const BACK = 'تراجع';
export const SHARE = 'مشاركة';
export const SHARE_DRAFT = 'علّم العرض مُرسلاً أولاً ثم شاركه — المسودة لا تُشارَك.';
export const SHARE_COPIED = 'نُسخ رابط العرض';
export const NO_BALANCES = 'لا يدخل أي رصيد قبل التحويل';
export const CUSTOMER = 'العميل';
export const ISSUE_DATE = 'التاريخ';
export const EXPIRY_DATE = 'ينتهي في';
export const TERMS = 'الشروط والأحكام';
export const NOTES = 'ملاحظات';
export const LINES = 'البنود';
export const TOTAL = 'الإجمالي';
