// Texts of the public document pages.

export const NOT_FOUND_TITLE = 'غير موجود';
export const NOT_FOUND_TEXT = 'الرابط غير صحيح أو لم يعد متاحاً. تواصل مع الجهة التي أرسلته لك.';
export const TOO_MANY_TITLE = 'طلبات كثيرة خلال وقت قصير';
export const retryIn = (n: number) => `أعد المحاولة بعد ${n} ثانية`;
export const RETRY = 'أعد المحاولة';
export const FAILED_TITLE = 'تعذّر تحميل المستند';
export const TITLE_TAX_INVOICE = 'فاتورة ضريبية';
export const TITLE_CREDIT = 'إشعار دائن';
export const TITLE_DEBIT = 'إشعار مدين';
export const TITLE_QUOTE = 'عرض سعر';
export const PRINT = 'طباعة';
export const PDF = 'تحميل PDF';
export const PRINT_FAILED = 'تعذّرت الطباعة — حاول مرة أخرى';
export const JOFOTARA_INVOICE = 'هذه الفاتورة مصدرة ومتوافقة مع نظام الفوترة الوطني الأردني وموثّقة ضريبياً.';
export const JOFOTARA_CREDIT = 'هذا الإشعار مصدر ومتوافق مع نظام الفوترة الوطني الأردني وموثّق ضريبياً.';
export const QR_ALT = 'رمز QR للفوترة الوطنية';
export const WHATSAPP = 'واتساب';
export const CALL = 'اتصال';
export const EMAIL = 'بريد';
export const LOGO_ALT = 'شعار الشركة';
export const DOCUMENT_FRAME = 'المستند';
export const BUSINESS_TYPES: Readonly<Record<string, string>> = {
  retail: 'تجارة / محل',
  services: 'خدمات',
  restaurant: 'مطعم / مقهى',
  contracting: 'مقاولات',
  industry: 'صناعة',
  freelance: 'عمل حر',
  other: 'أخرى',
};
