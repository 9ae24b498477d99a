// Arabic texts of the page kit.

export const NO_RESULTS_TITLE = 'لا نتائج لهذه الفلاتر';
export const NO_RESULTS_HINT = 'جرّب كلمة أخرى، أو وسّع الفترة، أو امسح البحث.';
export const CLEAR_FILTERS = 'مسح الفلاتر';

export const SOON_TAG_AR = 'قريباً';
export const SOON_TITLE_SUFFIX_AR = ' — قريباً';

export const EMPTY_VALUE = '—';

export const SELECT_PAGE_ROWS_AR = 'تحديد كل صفوف هذه الصفحة';
export const SELECT_ROW_AR = 'تحديد الصف';

export const CLEAR_SEARCH_AR = 'مسح البحث';
export const ROW_MENU_AR = 'خيارات';

export const NO_PERMISSION_TITLE_AR = 'هذه الصفحة ليست ضمن صلاحياتك';
export const NO_PERMISSION_TEXT_AR = 'اطلب الصلاحية من مالك الحساب.';

export const DETAIL_NOT_FOUND_TEXT_AR = 'ربما حُذف، أو أنه يتبع شركة أخرى غير المختارة الآن.';

export const PRODUCT_TITLE_AR = 'قلمور';
export const TITLE_JOIN = ' · ';

export const CRUMB_LABEL_AR = 'مسار الصفحة';

export const LIST = {
  beyondTitle: 'هذه الصفحة خارج النطاق',
  /** Followed by the window size and `windowAfter`. */
  windowBefore: 'يعرض النظام أول ',
  windowAfter: ' نتيجة فقط. ضيّق البحث أو الفترة للوصول إلى ما بعدها.',
  toLastPage: 'إلى آخر صفحة متاحة',
  noPageBefore: 'لا صفحة بالرقم ',
  noPageText: 'لا توجد صفوف بعد هذه الصفحة، ربما تغيّرت النتائج.',
  toFirstPage: 'العودة إلى الصفحة الأولى',
  refreshing: 'جارٍ التحديث',
  refreshFailed: 'تعذّر تحديث القائمة. المعروض آخر ما حُمّل وقد لا يكون الأحدث.',
  /** Followed by the page number and `pageFailedAfter`. */
  pageFailedBefore: 'تعذّر تحميل الصفحة ',
  pageFailedAfter: '. الصفوف المعروضة هي آخر ما حُمّل.',
  shown: 'عرض ',
  of: ' من ',
  estimate: '≈ ',
  rowsPerPage: 'الصفوف في الصفحة',
  previous: 'السابق',
  next: 'التالي',
  goTo: 'اذهب إلى',
  jump: 'انتقال',
  page: 'الصفحة ',
  to: ' إلى ',
  pages: 'الصفحات',
} as const;
