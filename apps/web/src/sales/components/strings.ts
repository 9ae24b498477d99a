// Texts shared by the sales components.

export const CLOSE = 'إغلاق';
export const SUPPORT_CODE = 'رمز الدعم: ';
export const COPY = 'نسخ';
export const COPIED = 'تم النسخ';
export const COPY_FAILED = 'تعذّر النسخ. سجّل الرمز يدوياً.';
export const CURRENCY = 'د.أ';
