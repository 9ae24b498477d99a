// Arabic texts of toasts, error states and boxes.

export const CLOSE_AR = 'إغلاق';

export const UNSURE_SAVE_TOAST_AR = 'لم نتأكد إن كان الحفظ قد تم. أعد المحاولة بالضغطة نفسها — لن يتكرر السجل.';

export const SUPPORT_CODE_LABEL_AR = 'رمز الدعم: ';
export const COPY_AR = 'نسخ';
export const COPY_FULL_CODE_AR = 'نسخ رمز الدعم الكامل';
export const COPIED_AR = 'تم النسخ';
export const COPY_FAILED_AR = 'تعذّر النسخ. سجّل الرمز يدوياً.';

export const RETRY_AR = 'أعد المحاولة';

export const LOAD_ERROR = {
  sessionTitle: 'انتهت الجلسة',
  sessionText: 'سجّل الدخول من جديد لمتابعة عملك. الفاتورة أو عرض السعر الذي لم يُرسَل يبقى محفوظاً كمسودة على هذا الجهاز إن عدتَ بالحساب نفسه.',
  signIn: 'تسجيل الدخول',
  forbiddenTitle: 'هذه الصفحة ليست ضمن صلاحياتك',
  forbiddenText: 'اطلب الصلاحية من مالك الحساب.',
  offlineTitle: 'لا يوجد اتصال بالخادم',
  failedTitle: 'تعذّر تحميل البيانات',
} as const;

export const WRITE_ERROR = {
  title: 'تعذّر الحفظ',
  unsureTitle: 'لم نتأكد إن كان الحفظ قد تم',
  unsureOffline: 'انقطع الاتصال أثناء الإرسال.',
  unsureNoAnswer: 'الخادم لم يردّ في الوقت المناسب.',
  unsureDataKept: ' بياناتك باقية في النموذج. ',
  unsureWithId: 'أعد المحاولة بالضغطة نفسها: الطلب يحمل المعرّف نفسه، فإن كان قد حُفظ فلن يتكرر، وإلا سيُحفظ مرة واحدة.',
  unsureWithoutId: 'هذا الإجراء لا يحمل معرّفاً يمنع التكرار، فقد يكون نُفّذ فعلاً: افتح السجل وتحقق من النتيجة قبل أن تعيد المحاولة.',
  reloadTitle: 'حدّث الصفحة قبل أن تحفظ',
  reloadText: 'هذا المستند عليه خصم محفوظ والصفحة التي أمامك قديمة — حدّث الصفحة ثم أعد المحاولة حتى لا يضيع الخصم.',
  reloadButton: 'تحديث الصفحة',
  jofotaraOffTitle: 'الربط مع الفوترة الوطنية متوقف في النسخة التجريبية',
  jofotaraOffText: 'لم يُرسل شيء ولم يُصدر مستند، وبياناتك باقية كما هي. أعد المحاولة بعد تفعيل الربط — لن يتكرر المستند.',
  writesOffTitle: 'الحفظ متوقف مؤقتاً في النسخة التجريبية',
  writesOffText: 'لم يُحفظ شيء، وبياناتك باقية في النموذج كما هي. يمكنك المحاولة مرة أخرى لاحقاً بالضغطة نفسها — لن يتكرر المستند.',
  discountNotReady: 'ميزة الخصم لم تُفعَّل بعد في قاعدة البيانات — احفظ المستند بدون خصم أو تواصل مع الدعم.',
  unsupportedMedia: 'تعذّر إرسال الطلب بصيغة غير مدعومة. حدّث الصفحة وأعد المحاولة، وإن تكرر فتواصل مع الدعم.',
  checkFields: 'راجع الحقول المعلّمة بالأحمر.',
} as const;

export const OFFLINE_BOLD_AR = 'لا يوجد اتصال بالإنترنت.';
export const OFFLINE_REST_AR = ' ما تراه آخر ما حُمّل، وأي حفظ سيفشل حتى يعود الاتصال. لا تُعد تحميل الصفحة قبل أن تحفظ.';

export const INVALID_VALUE_AR = 'قيمة غير صالحة — راجعها';
