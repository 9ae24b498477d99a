export const BANNERS_REGION_AR = 'التنبيهات';

export const BOTTOM_TABS_AR = {
  dashboard: 'الرئيسية',
  sales: 'المبيعات',
  cash: 'النقدية',
  reports: 'التقارير',
  more: 'المزيد',
};

export const SHELL_AR = {
  skipLink: 'تخطَّ إلى المحتوى',
  mainMenu: 'القائمة الرئيسية',
  modulesNav: 'الوحدات',
  wordmark: 'قلمور',
  paletteButton: 'ابحث عن صفحة أو فاتورة أو عميل أو منتج…',
  paletteShortcutMac: '⌘ K',
  paletteShortcut: 'Ctrl K',
  create: 'إنشاء',
  createMenu: 'إنشاء جديد',
  modulesLink: 'الوحدات',
  help: 'المساعدة',
  lightMode: 'الوضع الفاتح',
  darkMode: 'الوضع الداكن',
  menuButton: 'القائمة',
  search: 'بحث',
  closeMenu: 'إغلاق القائمة',
  topBar: 'الشريط العلوي',
  bottomTabs: 'التنقل السريع',
};

export const SWITCHER_AR = {
  title: 'شركاتك',
  current: 'الحالية',
  onlyOne: 'حسابك مرتبط بشركة واحدة.',
  button: 'تبديل الشركة',
};

export const USER_MENU_AR = {
  label: 'قائمة المستخدم',
  account: 'حسابي',
  theme: 'المظهر',
  light: 'فاتح',
  dark: 'داكن',
  system: 'النظام',
  signOut: 'تسجيل الخروج',
};

export const BELL_AR = {
  label: 'الإشعارات',
  unread: (n: number) => `الإشعارات — ${n} جديدة`,
};

export const WELCOME_AR = {
  title: 'أهلاً بك في النظام الجديد من قلمور',
  text: 'بياناتك كما هي تماماً، لكن بعض الشاشات انتقلت أو تغيّرت أسماؤها. هذه خريطة سريعة من القديم إلى الجديد.',
  link: 'خريطة الشاشات',
  close: 'إغلاق',
};

export const PROFILE_GATE_AR = {
  title: 'أكمل بيانات شركتك',
  text: 'خطوة واحدة قبل البدء: اسم شركتك يظهر على فواتيرك وسنداتك.',
  name: 'اسم الشركة أو النشاط',
  nameError: 'يرجى إدخال اسم الشركة أو النشاط (2 إلى 120 حرفاً)',
  businessType: 'نوع النشاط',
  typeError: 'يرجى اختيار نوع النشاط',
  choose: 'اختر…',
  city: 'المدينة',
  save: 'حفظ والمتابعة',
  saved: 'تم حفظ بيانات شركتك',
  signOut: 'تسجيل الخروج',
  types: {
    retail: 'تجارة / محل',
    services: 'خدمات',
    restaurant: 'مطعم / مقهى',
    contracting: 'مقاولات',
    industry: 'صناعة',
    freelance: 'عمل حر',
    other: 'أخرى',
  } as Record<string, string>,
};
