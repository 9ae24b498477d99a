// Texts of the print controls and the preview.

export const PRINT_AR = 'طباعة';
export const THERMAL_AR = 'حراري 80 مم';
export const THERMAL_TITLE_AR = 'إيصال حراري بعرض 80 ملم';
export const ROW_LOAD_FAILED_AR = 'تعذّر تحميل المستند للطباعة';
export const PRINT_FAILED_AR = 'تعذّرت الطباعة — حاول مرة أخرى';
export const DEVICE_SETTINGS_LINK_AR = 'إعدادات هذا الجهاز';
export const FONTS_FALLBACK_AR = 'لم تكتمل خطوط المستند في الوقت المحدد، فقد يُطبع بخطوط النظام.';

export const PREVIEW_SHOW_AR = 'معاينة الطباعة';
export const PREVIEW_HIDE_AR = 'إخفاء المعاينة';
export const PREVIEW_FAILED_AR = 'تعذّر تجهيز المعاينة.';
export const PREVIEW_RETRY_AR = 'إعادة المحاولة';
export const PREVIEW_UNAVAILABLE_AR = 'تعذّر عرض المعاينة — أعد المحاولة.';
export const PREVIEW_FRAME_TITLE_AR = 'معاينة المستند';
