// Texts of JoFotara e-invoicing: problem boxes, the e-invoicing card, the
// credit-note pages and the link settings.

// Problem boxes
export const REJECTED_TITLE = 'رفضت الفوترة الوطنية المستند';
export const REJECTED_NO_REASON = 'لم تذكر الفوترة الوطنية سبباً.';
export const REJECTED_KEPT = 'بقي المستند بالرقم نفسه مسودةً — صحّح الأخطاء ثم أعد الإرسال.';
export const UNKNOWN_TITLE = 'لم نعرف إن وصل المستند إلى الفوترة الوطنية';
export const UNKNOWN_TEXT =
  'قد يكون المستند قد وصل فعلاً. افتح بوابة ضريبة الدخل والمبيعات وتأكد أنه غير موجود قبل أن تعيد الإرسال، حتى لا يتكرر.';
export const UNKNOWN_STORED_TEXT =
  'انتهت آخر محاولة إرسال لهذا المستند دون رد من الفوترة الوطنية، وقد يكون وصلها. افتح بوابة ضريبة الدخل والمبيعات وتأكد أولاً.';
export const UNKNOWN_CONFIRM = 'تأكدت من البوابة أن المستند لم يصلها';
export const RETRY_REASON = 'سبب إعادة الإرسال';
export const RETRY_REASON_SHORT = 'اكتب السبب (3 أحرف على الأقل)';
export const RETRY_REASON_HINT =
  'اكتب باختصار ما رأيته في البوابة (مثلاً: «بحثت في البوابة برقم المستند فلم أجده»). يُحفظ مع المحاولة في السجل.';
export const RETRY_AFTER_CHECK = 'إعادة الإرسال بعد التأكد من البوابة';
export const retryAfter = (clock: string) => `يمكنك إعادة الإرسال بعد ${clock}`;
export const FIVE_MINUTES_WHY =
  'تمنح الفوترة الوطنية المحاولة السابقة خمس دقائق لتنتهي قبل أن تسمح بإعادة الإرسال، حتى لا يُرسل المستند مرتين.';
export const RATE_TITLE = 'محاولات كثيرة في وقت قصير';
export const tryAfter = (clock: string) => `يمكنك المحاولة بعد ${clock}`;
export const TRY_NOW = 'يمكنك المحاولة من جديد الآن.';
export const CREDENTIALS_TITLE = 'رُفضت بيانات الربط';
export const CREDENTIALS_TEXT = 'لا يُرسل أي مستند حتى تعيد إدخال رمز العميل والمفتاح السري من إعدادات JoFotara.';
export const OPEN_SETTINGS = 'افتح إعدادات JoFotara';
export const ASK_OWNER = 'اطلب من المالك أو المدير إعادة إدخال بيانات الربط في إعدادات JoFotara.';
export const BUSY_TITLE = 'قيد الإرسال';
export const FORBIDDEN_TITLE = 'غير مسموح لهذا الدور';
export const REPLAYED_TOAST = 'هذا الإرسال تم من قبل — لم يُرسل شيء جديد';
export const SENT_TOAST = 'أُرسلت للفوترة الإلكترونية';
export const NOT_COMPLETED_TOAST = 'لم يكتمل الإرسال — التفاصيل في بطاقة الفوترة الإلكترونية';
export const REJECTED_FORM_TOAST = (reason: string) =>
  `رفضت الفوترة الوطنية الفاتورة: ${reason} — بقيت مسودة بالرقم نفسه لتصحيحها وإعادة إرسالها.`;
export const UNKNOWN_FORM_TOAST =
  'لم نعرف إن وصلت الفاتورة إلى الفوترة الوطنية — حُفظت مسودة بالرقم نفسه. تحقق من بوابة الضريبة قبل إعادة الإرسال.';

// E-invoicing card
export const CARD_TITLE = 'الفوترة الإلكترونية';
export const CARD_ACCEPTED = 'مفوترة ✓ — أُرسلت وقُبلت وعاد رمز QR. لا تُعدَّل الفاتورة بعد القبول — التصحيح بإشعار دائن.';
export const CARD_CREDIT_NOTE = 'إصدار إشعار دائن';
export const CARD_REJECTED_DEFAULT = 'رفضتها الفوترة الإلكترونية.';
export const CARD_REJECTED_TAIL = ' عادت الفاتورة «مسودة مرقّمة» بالرقم نفسه، بلا قيد ولا رصيد حتى تُقبل.';
export const CARD_FIX_RESEND = 'أصلح وأعد الإرسال';
export const CARD_PENDING = 'بانتظار تأكيد النظام الوطني.';
export const CARD_NOT_SENT = 'لم تُرسل بعد للفوترة الإلكترونية.';
export const CARD_CANCELLED = 'أُلغيت قبل الإرسال للفوترة الإلكترونية.';
export const CARD_DRAFT = 'المسودة لا تُرسل قبل الإصدار.';
export const CARD_DRAFT_LINKED = ' الإصدار يرقّم المستند ويرسله فوراً، وإن رُفض يبقى مسودة مرقّمة بالرقم نفسه لتصحيحها وإعادة إرسالها.';
export const CARD_UNLINKED_BEFORE = 'شركتك غير مربوطة بنظام الفوترة الوطني (جوفوترة): ';
// The verbs agree with the document: فاتورة is feminine, إشعار masculine.
export const CARD_UNLINKED_INVOICE = 'تُسجَّل هذه الفاتورة محلياً في دفاترك ولا تُرسل لأي جهة.';
export const CARD_UNLINKED_NOTE = 'يُسجَّل هذا الإشعار محلياً في دفاترك ولا يُرسل لأي جهة.';
// Said only of what the page offers now.
export const CARD_UNLINKED_EDIT_AND_CREDIT = ' التعديل والإشعار الدائن متاحان لأنها لم تُعتمد ضريبياً.';
export const CARD_UNLINKED_EDIT_INVOICE = ' التعديل متاح لأنها لم تُعتمد ضريبياً.';
export const CARD_UNLINKED_CREDIT = ' الإشعار الدائن متاح لأنها لم تُعتمد ضريبياً.';
export const CARD_UNLINKED_EDIT_NOTE = ' التعديل متاح لأنه لم يُعتمد ضريبياً.';
export const CARD_RESEND = 'إعادة الإرسال للفوترة';
export const QR_ALT = 'رمز QR للفوترة الوطنية';

// Original invoice not accepted (credit notes)
export const originalNotAccepted = (ref: string) =>
  `الفاتورة الأصلية ${ref} لم تُقبل في نظام الفوترة الوطنية (JoFotara)، لذلك سيرفض النظام أي إشعار دائن إلكتروني عليها. الخيارات: (1) أرسل الفاتورة الأصلية للفوترة الوطنية أولاً من صفحتها، ثم أصدر الإشعار الدائن؛ (2) أو عالج الفرق بتسوية غير إلكترونية (قيد يدوي) بحسب توجيه محاسبك، دون إصدار إشعار دائن إلكتروني.`;
export const OPEN_ORIGINAL = 'افتح الفاتورة الأصلية لإرسالها';

// JoFotara credit note page
export const CN_PAGE_TITLE = 'إشعار دائن للفوترة الوطنية';
export const SOURCE_LABEL = 'مصدر الفاتورة الأصلية';
export const SOURCE_SYSTEM = 'فاتورة صادرة في النظام';
export const SOURCE_OUTSIDE = 'فاتورة من خارج النظام';
export const SOURCE_OUTSIDE_NOTE = 'نظام قديم / إيصال كاشير — للمالك والمدير';
export const PICK_INVOICE_SEARCH = 'ابحث برقم الفاتورة أو اسم العميل';
export const ACCEPTED_IN_JOFOTARA = 'مقبولة في الفوترة الوطنية';
export const NOT_ACCEPTED_IN_JOFOTARA = 'لم تُقبل في الفوترة الوطنية';
export const NOT_ACCEPTED_HINT = 'لا يُصدر عليها إشعار إلكتروني قبل قبولها — أرسلها أولاً من صفحتها.';
export const NO_ISSUED_INVOICES = 'لا فواتير صادرة بعد';
export const OPEN_CREDIT_FORM = 'إشعار دائن عليها';

// Legacy credit note form
export const LEGACY_TITLE = 'إشعار دائن على فاتورة من خارج النظام';
export const ORIGINAL_KIND = 'نوع المستند الأصلي';
export const ORIGINAL_KIND_INVOICE = 'فاتورة';
export const ORIGINAL_KIND_POS = 'إيصال كاشير';
export const ORIGINAL_REF = 'رقم الفاتورة الأصلية';
export const ORIGINAL_REF_HINT = 'أدخل رقم الفاتورة الأصلية كما ظهر في الفوترة الوطنية تماماً (بدون مسافات).';
export const ORIGINAL_UUID = 'معرّف الفاتورة الأصلية (UUID)';
export const ORIGINAL_UUID_HINT =
  'أدخل معرّف الفاتورة الأصلية (UUID) كما ظهر في الفوترة الوطنية — 36 خانة بالشكل xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.';
export const ORIGINAL_TOTAL = 'إجمالي الفاتورة الأصلية (اختياري)';
export const ORIGINAL_TOTAL_HINT = 'إن تُرك فارغاً يُستخدم إجمالي الإشعار.';
export const CN_DATE = 'التاريخ';
export const NUMBERING = 'الترقيم';
export const NUMBERING_AUTO = 'تلقائي';
export const NUMBERING_AUTO_HINT = 'يأخذ الإشعار الرقم التالي من ترقيم الإشعارات الدائنة عند الإرسال.';
export const NUMBERING_MANUAL = 'يدوي';
export const CN_NUMBER = 'رقم الإشعار';
export const CUSTOMER = 'العميل';
export const CUSTOMER_PICKED = 'من العملاء';
export const CUSTOMER_FREE = 'اسم فقط';
export const CUSTOMER_NAME = 'اسم العميل';
export const CUSTOMER_TAX = 'الرقم الضريبي (اختياري)';
export const LINES = 'البنود';
export const LINE_DESCRIPTION = 'الوصف';
export const LINE_QUANTITY = 'الكمية';
export const LINE_PRICE = 'السعر قبل الضريبة';
export const LINE_RATE = 'نسبة الضريبة';
export const LINE_TOTAL = 'الإجمالي شامل الضريبة';
export const lineLabel = (n: number) => `البند ${n}`;
export const ADD_LINE = 'إضافة بند';
export const REMOVE_LINE = (n: number) => `حذف البند ${n}`;
export const TOTAL = 'الإجمالي';
export const NO_POST = 'لا تسجّله في القيود';
export const NO_POST_REASON = 'سبب عدم التسجيل في القيود';
export const COMPLETE_PREFIX = 'أكمل: ';
export const MISSING = {
  ref: 'رقم الفاتورة الأصلية',
  uuid: 'معرّف الفاتورة الأصلية (UUID)',
  number: 'رقم الإشعار',
  customer: 'العميل',
  line: 'بند واحد على الأقل',
  reason: 'سبب عدم التسجيل في القيود (5 أحرف على الأقل)',
} as const;
export const SEND = 'إرسال للفوترة الوطنية';
export const RECORDED_AFTER = 'يُرسل الإشعار للفوترة الوطنية ثم يُسجَّل هنا؛ يُسجَّل الإشعار بعد قبوله فقط، ولا قيد ولا رصيد قبل ذلك.';
export const RESULT_APPROVED = 'قبلت الفوترة الوطنية الإشعار الدائن';
export const RESULT_PENDING = 'أُرسل الإشعار الدائن للفوترة الوطنية (قيد المعالجة)';
export const RESULT_NUMBER = 'رقم الإشعار';
export const RESULT_REPLAYED = 'أُرسل هذا الإشعار من قبل بالطلب نفسه — لم يُرسل شيء جديد الآن.';
export const OPEN_NOTE = 'افتح الإشعار';
export const LEGACY_SENT_TOAST = 'أُرسل الإشعار الدائن للفوترة الوطنية';
export const LEGACY_REPLAYED_TOAST = 'هذا الإشعار أُرسل من قبل — لم يُرسل شيء جديد';
export const LEGACY_LOCKED = 'حُفظ الإشعار بالرقم الذي أُخذ له مسودةً. افتحه لتصحيحه وإعادة إرساله — لا تُنشئ إشعاراً ثانياً.';
export const LEGACY_RETRY_SAME =
  'لم يصل رد على الإرسال. النموذج مقفل على ما أُرسل حتى لا يُرسل محتوى مختلف بالطلب نفسه — أعد المحاولة بالضغطة نفسها.';
export const NEW_LEGACY = 'إشعار جديد';

// Link settings
export const SETTINGS_NO_RIGHT_TITLE = 'هذا القسم للمالك والمدير';
export const SETTINGS_NO_RIGHT_TEXT = 'ربط الفوترة الوطنية يعدّله من يملك صلاحية «إعدادات JoFotara».';
export const HOW_TITLE = 'كيف أحصل على بيانات الربط؟';
export const HOW_TEXT =
  'سجّل الدخول إلى بوابة ضريبة الدخل والمبيعات، ثم من «ربط الأجهزة الإلكترونية» أنشئ جهاز اتصال جديداً لتحصل على رمز العميل (Client ID) والمفتاح السري (Secret Key). أدخلهما هنا بنفسك.';
export const ENVIRONMENT = 'البيئة';
export const ENV_TESTING = 'تجريبية (Testing / Sandbox)';
export const ENV_PRODUCTION = 'البيئة الحقيقية (Production)';
export const ENV_HINT = 'اختر البيئة التي أنشأت فيها بيانات الربط في بوابة الضريبة.';
export const CLIENT_ID = 'رمز العميل (Client ID)';
export const SECRET_KEY = 'المفتاح السري (Secret Key)';
export const SECRET_NEVER_SHOWN = 'لا يُعرض المفتاح المحفوظ أبداً. اكتب مفتاحاً جديداً فقط إذا أردت استبداله.';
export const SECRET_SHOW = 'إظهار المفتاح';
export const SECRET_HIDE = 'إخفاء المفتاح';
export const SECRET_PLACEHOLDER_STORED = 'تم الحفظ — اتركه فارغاً للإبقاء عليه';
export const SECRET_PLACEHOLDER_NONE = 'الصق المفتاح السري هنا';
export const SECRET_PLACEHOLDER_UNKNOWN = 'اتركه فارغاً للإبقاء على المحفوظ';
export const ENV_CHANGED_NEEDS_SECRET = 'غيّرت البيئة: اكتب المفتاح السري الخاص بالبيئة الجديدة، فالمحفوظ صدر للبيئة السابقة.';
export const INCOME_SEQUENCE = 'تسلسل مصدر الدخل (اختياري)';
export const UNSAVED = 'تغييرات غير محفوظة';
export const SAVE = 'حفظ';
export const SAVED = 'تم الحفظ بنجاح';
export const STATUS_TITLE = 'حالة الربط';
export const STATUS_LINKED = 'الربط مكتمل';
export const STATUS_NO_SECRET = 'ينقصه المفتاح السري';
export const STATUS_UNLINKED = 'غير مربوطة';
export const STATUS_UNAVAILABLE = 'حالة المفتاح غير متاحة بعد';
export const STATUS_UNAVAILABLE_TEXT = 'لا نستطيع الآن معرفة هل المفتاح السري محفوظ؛ يظهر ذلك بعد تحديث الخادم. يمكنك الحفظ كالمعتاد.';
export const SECRET_STATE = 'المفتاح السري';
export const SECRET_STORED = 'محفوظ';
export const SECRET_NOT_STORED = 'غير محفوظ';
export const SECRET_UNKNOWN = 'غير معروف';
export const LAST_UPDATE = 'آخر تحديث';
export const SAVE_SENDS_NOTHING = 'حفظ البيانات لا يرسل أي مستند. يبدأ الإرسال للفوترة الوطنية عندما يُفعَّل الربط لشركتك.';
