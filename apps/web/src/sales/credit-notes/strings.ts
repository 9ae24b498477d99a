// Texts of the credit note written against an invoice, and of the credit notes list.

export const ON_CREDIT_NOTE = 'لا يُصدر إشعار دائن على إشعار دائن';
export const NOT_POSTED = 'الإشعار الدائن يُصدر على فاتورة صادرة فقط';
export const NOTHING_LEFT = 'صدرت عليها إشعارات دائنة بكامل قيمتها.';
export const REFUSED_TITLE = 'لا يمكن إصدار إشعار دائن';
export const BACK_TO_INVOICE = 'إلى الفاتورة';

export const ROOM = 'المتاح للإشعار';
export const PRICE_FIXED = 'سعر الفاتورة الأصلية — تتغيّر الكمية فقط';
export const RESTOCK_LABEL = 'الكميات';
export const RESTOCK_YES = 'إرجاع الكميات للمستودع';
export const RESTOCK_NO = 'تعديل سعر فقط';
export const returnableCap = (n: string) => `المتاح للإرجاع: ${n}`;
export const NO_STOCK_ORIGINAL =
  'الفاتورة الأصلية لم تُخصم من المخزون (صدرت قبل تفعيل المستودعات)، لذلك لا تُعاد كميات — الإشعار تعديل مبلغ فقط.';
export const droppedLines = (names: string) => `لم تُنسخ بنود لا يبقى منها شيء للإرجاع: ${names}`;
export const notInOriginal = (name: string) => `المنتج «${name}» غير موجود في الفاتورة الأصلية`;
export const aboveReturnable = (name: string, q: string, r: string) => `الكمية المرتجعة من «${name}» (${q}) أكبر من المتاح للإرجاع (${r})`;
export const aboveLineCap = (n: number, cap: string) => `الكمية في البند ${n} أكبر من المتبقي من الفاتورة الأصلية (${cap})`;
export const CANNOT_ISSUE_ORIGINAL_NOT_ACCEPTED =
  'لا يمكن إصدار الإشعار: الفاتورة الأصلية لم تُقبل في الفوترة الوطنية — أرسلها أولاً، أو احفظ الإشعار مسودة.';

export const LINE = 'البند';
export const lineLabel = (n: number) => `البند ${n}`;
export const ORIGINAL_QTY = 'كمية الفاتورة';
export const CREDITED_BEFORE = 'أُشعر سابقاً';
export const QUANTITY = 'الكمية';
export const PRICE = 'السعر';
export const DISCOUNT = 'الخصم';
export const NET = 'الصافي';
export const REMOVE = (n: number) => `إزالة البند ${n}`;
export const NOTES = 'ملاحظات';
export const ISSUE_DATE = 'تاريخ الإشعار';

// List
export const LIST_TITLE = 'الإشعارات الدائنة';
export const LIST_UNIT = 'إشعارات دائنة';
export const SEARCH = 'رقم الإشعار';
export const EMPTY = 'لا إشعارات دائنة';
export const TO_JOFOTARA_NOTE = 'إشعار للفوترة الوطنية';
export const COL_NUMBER = 'الرقم';
export const COL_DATE = 'التاريخ';
export const COL_CUSTOMER = 'العميل';
export const COL_ORIGINAL = 'الفاتورة الأصلية';
export const COL_STATUS = 'الحالة';
export const COL_TOTAL = 'الإجمالي';
