// Arabic texts of sign-in, the session and the hand-offs.

export const HOST_STORE_FAILED_AR =
  'تعذّر حفظ جلسة الدخول على هذا الجهاز، ستبقى مسجّلاً حتى تغلق التطبيق وتحتاج إلى تسجيل الدخول عند فتحه من جديد.';
export const HOST_CLEAR_FAILED_AR = 'تعذّر حذف جلسة الدخول المحفوظة على هذا الجهاز. سنحذفها تلقائياً عند فتح التطبيق من جديد قبل أي استخدام.';

export const USE_AUTH_OUTSIDE = 'useAuth outside AuthProvider';

/** Failures of password sign-in. */
export const SIGN_IN_ERROR_AR = {
  wrongCredentials: 'البريد الإلكتروني أو كلمة المرور غير صحيحة.',
  notConfirmed: 'لم يُفعَّل هذا الحساب بعد. افتح رابط التفعيل في بريدك.',
  rateLimited: 'محاولات كثيرة متتالية. انتظر دقيقة ثم حاول مجدداً.',
  network: 'تعذّر الاتصال بالخادم. تحقّق من الإنترنت وحاول مجدداً.',
  other: 'تعذّر تسجيل الدخول. حاول مجدداً بعد قليل.',
} as const;

/** Failures of a password change. */
export const PASSWORD_CHANGE_ERROR_AR = {
  wrongCurrent: 'كلمة المرور الحالية غير صحيحة.',
  samePassword: 'كلمة المرور الجديدة يجب أن تختلف عن الحالية.',
  weakPassword: 'كلمة المرور ضعيفة. استخدم 8 أحرف على الأقل تجمع حروفاً وأرقاماً.',
  rateLimited: SIGN_IN_ERROR_AR.rateLimited,
  network: SIGN_IN_ERROR_AR.network,
  other: 'تعذّر تغيير كلمة المرور. حاول مجدداً بعد قليل.',
  sessionGone: 'انتهت الجلسة. سجّل الدخول من جديد.',
} as const;

/** Failures of a magic-link verification. */
export const MAGIC_LINK_ERROR_AR = {
  network: 'تعذّر الاتصال بالخادم. تحقّق من الإنترنت ثم سجّل الدخول.',
  expired: 'انتهت صلاحية رابط الدخول أو استُخدم من قبل. سجّل الدخول بالبريد الإلكتروني وكلمة المرور.',
} as const;

/** Browser names in a device name; "متصفح" when none is recognised. */
export const UNKNOWN_BROWSER_AR = 'متصفح';
export const DEVICE_ON_AR = ' على ';

export const SIGN_IN = {
  title: 'تسجيل الدخول',
  lead: 'ادخل إلى حساب شركتك.',
  email: 'البريد الإلكتروني',
  password: 'كلمة المرور',
  showPassword: 'إظهار كلمة المرور',
  hidePassword: 'إخفاء كلمة المرور',
  forgot: 'نسيت كلمة المرور؟',
  submit: 'تسجيل الدخول',
  submitting: 'جارٍ تسجيل الدخول…',
  noAccount: 'ليس لديك حساب؟',
  register: 'أنشئ حساباً',
  emailRequired: 'البريد الإلكتروني مطلوب',
  emailInvalidBefore: 'اكتب بريداً إلكترونياً صحيحاً، مثل ',
  passwordRequired: 'كلمة المرور مطلوبة',
} as const;

/** The example address of the e-mail field and its error. */
export const EMAIL_EXAMPLE = 'name@example.com';

/** The dark column of the sign-in page. */
export const SIGN_IN_ASIDE_AR = [
  'فواتيرك ومقبوضاتك ومخزونك في مكان واحد.',
  'فواتيرك تصل إلى الفوترة الوطنية من الشاشة نفسها.',
  'بياناتك محفوظة على الخادم، وجلستك مشفّرة على هذا الجهاز.',
] as const;

export const SIGN_OUT_AR = 'تسجيل الخروج';

export const HANDOFF = {
  autoFailedTitle: 'تعذّر الدخول التلقائي',
  autoFailedText: 'انتهت صلاحية رابط الدخول أو لم يُفتح من هذه النافذة. سجّل الدخول بالبريد الإلكتروني وكلمة المرور.',
  toSignIn: 'تسجيل الدخول',
  signingIn: 'جارٍ تسجيل دخولك…',
  otherAccountTitle: 'أنت مسجّل الدخول بحساب آخر',
  otherAccountBefore: 'هذه النافذة مسجّلة الدخول بالحساب ',
  otherAccountAfter: '. لم يتغيّر شيء.',
  continueCurrent: 'المتابعة بالحساب الحالي',
  toLiveAloneTitle: 'لا يعمل هذا الرابط وحده',
  toLiveAloneText: 'افتح النظام الحالي من داخل التطبيق.',
  home: 'الرئيسية',
  opening: 'جارٍ فتح حسابك…',
} as const;
