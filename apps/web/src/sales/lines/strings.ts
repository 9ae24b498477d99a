// Texts of the lines editor and the totals panel.

export const INCLUSIVE_SWITCH = 'الأسعار شاملة الضريبة';

// Columns
export const PRODUCT = 'المنتج';
export const DESCRIPTION = 'الوصف';
export const QUANTITY = 'الكمية';
export const PRICE = 'السعر';
export const PRICE_GROSS = 'السعر شامل الضريبة';
export const COST = 'التكلفة';
export const DISCOUNT = 'الخصم';
export const DISCOUNT_PCT = 'الخصم %';
export const DISCOUNT_TYPE = 'نوع الخصم';
export const DISCOUNT_PERCENT = 'نسبة %';
export const DISCOUNT_AMOUNT = 'مبلغ';
export const TAX = 'الضريبة';
export const UNIT = 'الوحدة';
export const LINE_NET = 'الصافي';

export const LINES_TITLE = 'البنود';
export const lineLabel = (n: number) => `البند ${n}`;
export const removeLine = (n: number) => `حذف البند ${n}`;
export const ADD_LINE = 'إضافة بند';
export const KEYS_HINT = 'Enter: الحقل التالي أو بند جديد · Ctrl+Delete: حذف البند';

// Product hint
export const hintText = (name: string) => `هل تقصد: «${name}»؟`;
export const LINK_PRODUCT = 'ربط بالصنف';
export const NOT_A_PRODUCT = 'لا، سطر يدوي';

// Service extras
export const PERIOD = 'فترة الاشتراك';
export const NO_PERIOD = 'بدون فترة';

// Totals panel
export const TOTALS_TITLE = 'المجاميع';
export const BEFORE_DISCOUNT = 'الإجمالي قبل الخصم';
export const DISCOUNT_ROW = 'الخصم';
export const NET_BEFORE_TAX = 'الصافي قبل الضريبة';
export const SUBTOTAL = 'المجموع قبل الضريبة';
export const TAX_ROW = 'الضريبة';
export const TOTAL = 'الإجمالي';
export const NOT_REGISTERED = 'الشركة غير مسجّلة بضريبة المبيعات — لا ضريبة على البنود.';
export const taxOnBase = (label: string, base: string) => `${label} على ${base}`;
export const taxZeroBase = (label: string, base: string) => `${label} · ${base}`;
