// Texts of the period-lock check of dated forms.

export const LOCKED_TITLE_AR = 'الفترة مقفلة.';
export const LOCKED_FALLBACK_AR = 'هذا التاريخ داخل سنة مالية مقفلة.';
export const FISCAL_YEARS_LINK_AR = 'السنة المالية';
export const CLOSED_THROUGH_AR = 'الدفاتر مقفلة حتى';

/** The local message for a date inside a closed year (dates as day/month/year). */
export const lockedDateText = (date: string, closedThrough: string) =>
  `التاريخ ${date} داخل سنة مالية مقفلة (الدفاتر مقفلة حتى ${closedThrough}). اختر تاريخاً بعدها، أو اطلب من المالك إعادة فتح السنة.`;
