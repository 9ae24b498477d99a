// Texts of the warehouse picker.
export const MAIN_SUFFIX = ' (الرئيسي)';
export const ALL_WAREHOUSES = 'كل المستودعات';
export const WAREHOUSE_LABEL = 'المستودع';
export const NO_WAREHOUSES = 'لا مستودعات فعّالة';
export const LOAD_FAILED = 'تعذّر تحميل المستودعات';
export const RETRY = 'أعد المحاولة';
