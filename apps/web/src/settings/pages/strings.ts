// Texts of the settings frame and the device settings page.

export const SETTINGS_EYEBROW_AR = 'الإعدادات والإدارة';
export const SETTINGS_NAV_AR = 'أقسام الإعدادات';

export const DEVICE_ABSENT_AR = 'هذه الصفحة تعمل داخل تطبيق قلمور لسطح المكتب فقط.';
export const DEVICE_READ_FAILED_AR = 'تعذّرت قراءة إعدادات هذا الجهاز. أعد فتح التطبيق وحاول مرة أخرى.';
export const LOADING_AR = 'جارٍ التحميل';

export const PRINTER_SECTION_AR = 'الطابعة';
export const PRINTER_CAPTION_AR = 'تُطبع الإيصالات والتقارير مباشرة عبر تعريف الطابعة دون نافذة طباعة. هذه الإعدادات تخصّ هذا الجهاز فقط.';
export const RECEIPT_PRINTER_AR = 'طابعة هذا الجهاز';
export const CHOOSE_PRINTER_AR = '— اختر الطابعة —';
export const DEFAULT_SUFFIX_AR = ' (الافتراضية)';
export const MISSING_SUFFIX_AR = ' (غير متوفرة)';
export const MISSING_PRINTER_AR = 'هذه الطابعة غير موجودة الآن على هذا الجهاز. اختر طابعة أخرى.';
export const LIST_FAILED_AR = 'تعذّرت قراءة قائمة الطابعات. اضغط «تحديث القائمة».';
export const PREFILLED_AR = 'اخترنا لك الطابعة الافتراضية للنظام. اضغط «حفظ» لاعتمادها.';
export const REFRESH_LIST_AR = 'تحديث القائمة';
export const LIST_REFRESHED_AR = 'حُدّثت قائمة الطابعات.';
export const LIST_EMPTY_AR = 'لم نجد أي طابعة على هذا الجهاز.';
export const A4_PRINTER_AR = 'طابعة المستندات (A4)';
export const SAME_AS_RECEIPT_AR = 'نفس طابعة الإيصالات';
export const A4_HINT_AR = 'الفواتير والتقارير وكشوف الحساب. الإيصالات تُطبع دائماً على طابعة الإيصالات.';

export const PAPER_SECTION_AR = 'عرض الورق لهذا الجهاز';
export const PAPER_CAPTION_AR = 'الأصل أن يتبع الجهاز مقاس الورق في قالب الشركة. اختر مقاساً آخر إذا كانت لفّة ورق هذا الجهاز مختلفة.';
export const PAPER_TEMPLATE_AR = 'قالب الشركة';
export const PAPER_58_AR = '58 مم';
export const PAPER_80_AR = '80 مم';
export const PAPER_CUSTOM_AR = 'مخصص';
export const CUSTOM_WIDTH_AR = 'عرض منطقة الطباعة (مم)';
export const CUSTOM_WIDTH_HINT_AR = 'من 30 إلى 110 مم';

export const DRAWER_SECTION_AR = 'درج النقد';
export const DRAWER_CAPTION_AR = 'يُوصَّل الدرج بالطابعة ويُفتح بأمر منها. اختر الطرف الذي يوصّله به الدرج.';
export const DRAWER_PIN_AR = 'توصيل الدرج';
export const NO_DRAWER_AR = 'بلا درج';
export const PIN2_AR = 'الطرف 2';
export const PIN5_AR = 'الطرف 5';
export const OPENS_ON_AR = 'يفتح عند';
export const KICK_CASH_AR = 'البيع نقداً';
export const KICK_ANY_AR = 'أي بيع';
export const KICK_MANUAL_AR = 'يدوياً فقط';
export const DRAWER_TEST_AR = 'اختبار فتح الدرج';
export const DRAWER_SENT_AR = 'أُرسل أمر فتح الدرج.';
export const DRAWER_FAILED_AR = 'تعذّر فتح الدرج. تحقّق من توصيله بالطابعة وحاول مرة أخرى.';

export const SESSION_SECTION_AR = 'الجلسة';
export const SIGN_OUT_ON_CLOSE_AR = 'تسجيل الخروج عند إغلاق التطبيق';
export const SIGN_OUT_HINT_AR = 'مناسب للأجهزة المشتركة بين أكثر من كاشير. إذا أُطفئ يبقى الحساب مسجّلاً على هذا الجهاز.';

export const TEST_SECTION_AR = 'تجربة الطباعة';
export const TEST_CAPTION_AR = 'اطبع صفحة تجربة بعرض الورق المحفوظ لهذا الجهاز. إذا قُصّ أحد طرفي المسطرة أو الإطار فجرّب عرضاً أصغر.';
export const TEST_RECEIPT_AR = 'طباعة صفحة تجربة';
export const TEST_A4_AR = 'طباعة صفحة تجربة A4';
export const SAVE_FIRST_AR = 'احفظ التغييرات أولاً لتجربة الطباعة بها.';
export const TEST_SENT_AR = 'أُرسلت صفحة التجربة إلى الطابعة.';
export const TEST_A4_SENT_AR = 'أُرسلت صفحة تجربة A4 إلى الطابعة.';
export const TEST_FAILED_AR = 'تعذّرت الطباعة. تحقّق من الطابعة وحاول مرة أخرى.';

export const SUPPORT_CODE_AR = 'رمز الجهاز للدعم';
export const COPY_AR = 'نسخ';
export const COPIED_AR = 'نُسخ رمز الجهاز.';
export const COPY_FAILED_AR = 'تعذّر النسخ. اكتب الرمز يدوياً.';
export const UNSAVED_AR = 'تغييرات غير محفوظة';
export const SAVE_AR = 'حفظ التغييرات';
export const SAVED_AR = 'حُفظت إعدادات هذا الجهاز.';
export const SAVE_FAILED_AR = 'تعذّر حفظ الإعدادات. تحقّق من القيم وحاول مرة أخرى.';

export const A4_TEST_HEADING_AR = 'صفحة تجربة A4 — قلمور';
export const A4_TEST_PRINTER_AR = 'الطابعة: ';
export const A4_TEST_LINE1_AR = 'إذا ظهر الإطار كاملاً على الجهات الأربع والمسطرة من 0 إلى 190 مم فالطباعة مضبوطة.';
export const A4_TEST_LINE2_AR = 'وإذا قُصّ أحد الأطراف أو صُغّرت الصفحة فراجع إعدادات الطابعة (الحجم الفعلي، دون «ملاءمة الصفحة»).';
