// Texts the money rules hand to the user, exactly as the forms show them.

// Number entry
export const ENTRY_NUMBERS_ONLY = 'أدخل أرقاماً فقط — الأحرف غير مقبولة';
export const ENTRY_NOT_NEGATIVE = 'لا يمكن إدخال قيمة سالبة';
export const ENTRY_MIN_PREFIX = 'الحد الأدنى ';
export const ENTRY_MAX_PREFIX = 'الحد الأقصى ';
export const entryDecimalsText = (places: number): string =>
  places === 0
    ? 'أدخل عدداً صحيحاً بلا كسور'
    : places === 1
      ? 'منزلة عشرية واحدة على الأكثر'
      : places === 2
        ? 'منزلتان عشريتان على الأكثر'
        : `${places} منازل عشرية على الأكثر`;

// Discount validation; line texts are prefixed with LINE_PREFIX + N + ": "
export const LINE_PREFIX = 'البند ';
export const DOCUMENT_DISCOUNT_PREFIX = 'خصم الفاتورة: ';
export const DISCOUNT_UNREADABLE = 'قيمة الخصم غير مفهومة';
export const DISCOUNT_NOT_NUMBER = 'قيمة الخصم ليست رقماً صحيحاً';
export const DISCOUNT_NEGATIVE = 'الخصم لا يكون سالباً';
export const DISCOUNT_BAD_TYPE = 'نوع الخصم يجب أن يكون نسبة أو مبلغاً';
export const DISCOUNTED_QUANTITY = 'الكمية يجب أن تكون أكبر من صفر في مستند عليه خصم';
export const DISCOUNTED_PRICE = 'السعر لا يكون سالباً في مستند عليه خصم';
export const LINE_PERCENT_RANGE = 'نسبة الخصم بين 0 و100%';
export const lineDiscountTooLarge = (discount: string, value: string) => `الخصم (${discount}) أكبر من قيمة البند (${value})`;
export const DOCUMENT_PERCENT_RANGE = 'نسبة خصم الفاتورة بين 0 و100%';
export const documentDiscountTooLarge = (discount: string, net: string) =>
  `خصم الفاتورة (${discount}) أكبر من صافي البنود بعد خصوماتها (${net})`;

// The largest document figure
export const MONEY_CAP_TEXT = 'المبلغ يتجاوز الحد الأقصى المسموح به (1,000,000,000.000)';

// Line validation
export const LINE_NEEDS_DESCRIPTION = 'اكتب وصف البند';
export const LINE_NEEDS_QUANTITY = 'الكمية يجب أن تكون أكبر من صفر';
export const LINE_NEEDS_PRICE = 'أدخل السعر';

// Tax breakdown rows
export const taxStandardLabel = (rate: number) => `الضريبة العامة على المبيعات ${rate}%`;
export const TAX_ZERO_LABEL = 'نسبة صفرية 0%';
export const TAX_EXEMPT_LABEL = 'معفاة 0%';

// Formats
export const MILLION = ' مليون';
export const THOUSAND = ' ألف';
export const EMPTY_VALUE = '—';

// Currencies
export const JOD_MARK = 'د.أ';
export const CURRENCY_NAMES: Readonly<Record<string, string>> = {
  JOD: 'د.أ',
  USD: 'دولار أمريكي',
  EUR: 'يورو',
  GBP: 'جنيه إسترليني',
  SAR: 'ريال سعودي',
  AED: 'درهم إماراتي',
  KWD: 'دينار كويتي',
  QAR: 'ريال قطري',
  BHD: 'دينار بحريني',
  OMR: 'ريال عُماني',
  EGP: 'جنيه مصري',
  ILS: 'شيكل',
  TRY: 'ليرة تركية',
  CNY: 'يوان صيني',
};

// Tax choice of a line
export const TAX_AUTO_PREFIX = 'تلقائي · ';
export const taxAutoStandard = (rate: number) => `ض.م ${rate}%`;
export const TAX_CHOICE_ZERO = 'نسبة صفرية 0%';
export const TAX_CHOICE_EXEMPT = 'معفى 0%';
export const taxChoiceRate = (rate: number) => `ضريبة ${rate}%`;

// Row preview under the price
export const previewOne = (net: string, tax: string, gross: string) => `قبل الضريبة ${net} · الضريبة ${tax} · بعد الضريبة ${gross}`;
export const previewUnit = (net: string, gross: string) => `للوحدة: قبل الضريبة ${net} · بعد الضريبة ${gross}`;
export const previewLineTax = (tax: string) => ` · ضريبة البند ${tax}`;
