export const DATE_FORMAT = 'اكتب التاريخ بالشكل يوم/شهر/سنة، مثل 31/12/2026';
export const DATE_NOT_REAL = 'لا يوجد تاريخ كهذا في التقويم';
// Left-to-right marks keep the words in the order of the digits (day on the left).
export const DATE_PLACEHOLDER = 'يوم\u200E/\u200Eشهر\u200E/\u200Eسنة';
export const OPEN_CALENDAR = 'اختر من التقويم';
