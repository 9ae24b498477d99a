// Texts of the document form (invoices, debit notes, quotes, credit notes).

export const NEW_INVOICE_TITLE = 'فاتورة جديدة';
export const NEW_DEBIT_TITLE = 'إشعار مدين جديد';
export const NEW_QUOTE_TITLE = 'عرض سعر جديد';
export const fixTitle = (ref: string) => `أصلح الفاتورة ${ref}`;
export const editIssuedTitle = (ref: string) => `تعديل الفاتورة ${ref}`;
export const EDIT_DRAFT_TITLE = 'تعديل مسودة';
export const editQuoteTitle = (ref: string) => `تعديل عرض السعر ${ref}`;
export const CREDIT_NOTE_TITLE = 'إشعار دائن';
export const creditNoteOn = (ref: string) => `إشعار دائن على الفاتورة ${ref}`;

export const COMPANY_INCOMPLETE_TITLE = 'بيانات الشركة غير مكتملة';
export const companyIncompleteText = (creditNotes: boolean) =>
  `يجب إدخال بيانات الشركة (الرقم الضريبي واسم الشركة) أولاً قبل إنشاء ${creditNotes ? 'الإشعارات الدائنة' : 'الفواتير'}. لا يمكن حفظ مسودة قبل ذلك.`;
export const COMPANY_SETTINGS_LINK = 'بيانات الشركة';

export const DRAFT_RESTORED = 'استعدنا مسودتك المحفوظة على هذا الجهاز';
export const DRAFT_KEPT = 'المسودة محفوظة على هذا الجهاز';
export const DISCARD_DRAFT = 'ابدأ من جديد';

// Fields
export const CUSTOMER = 'العميل';
export const DOC_TYPE = 'نوع المستند';
export const DOC_TYPE_STANDARD = 'فاتورة مبيعات';
export const DOC_TYPE_DEBIT = 'إشعار مدين';
export const ISSUE_DATE = 'تاريخ الإصدار';
export const DUE_PERIOD = 'مدة الاستحقاق';
export const DUE_DATE = 'تاريخ الاستحقاق';
export const VALID_FOR = 'صالح لمدة';
export const EXPIRES_ON = 'ينتهي في';
export const DUE_ON_RECEIPT = 'عند الاستلام';
export const QUOTE_TODAY_ONLY = 'اليوم فقط';
export const DUE_OTHER = 'تاريخ آخر…';
/** A day count as the due choices read it. */
export const dueDaysLabel = (n: number) => (n <= 10 ? `${n} أيام` : `${n} يوماً`);
export const PAYMENT = 'طريقة الدفع';
export const PAY_CREDIT = 'آجل (على الحساب)';
export const PAY_CASH = 'نقداً الآن';
export const PAY_BANK = 'تحويل الآن';
export const CASH_BOX = 'الصندوق';
export const BANK_ACCOUNT = 'الحساب البنكي';
export const INVOICE_DISCOUNT = 'خصم على الفاتورة';
export const QUOTE_DISCOUNT = 'خصم على العرض';
export const DISCOUNT_TYPE = 'نوع الخصم';
export const DISCOUNT_PERCENT = 'نسبة %';
export const DISCOUNT_AMOUNT = 'مبلغ';
export const MORE_DETAILS = 'تفاصيل أكثر';
export const LOCALE = 'نوع الفاتورة';
export const LOCALE_LOCAL = 'محلية';
export const LOCALE_EXPORT = 'تصدير';
export const EXPORT_ZERO_NOTE = 'بنود التصدير بنسبة صفرية تلقائياً.';
export const WAREHOUSE = 'المستودع';
export const TERMS = 'الشروط والأحكام';
export const NOTES = 'ملاحظات';

// Blocking problems
export const NEED_A_LINE = 'أضف بنداً واحداً على الأقل';
export const FIX_MARKED_LINES = 'أكمل بيانات البنود المعلّمة';
export const SAME_SERVICE_TWICE = 'اخترت فترة اشتراك لبندين من الخدمة نفسها — اجعلها بنداً واحداً بالكمية المطلوبة';
export const creditAboveRoom = (amount: string) => `قيمة الإشعار أكبر من المتاح (${amount})`;
export const unlinkedLine = (n: number, name: string) =>
  `البند ${n} غير مربوط بمنتج، ووصفه يطابق «${name}» — اضغط «ربط بالصنف» تحت البند حتى يُخصم من المخزون، أو «لا، سطر يدوي» إن كان بنداً بدون منتج.`;
export const PICK_ACCOUNT = 'اختر الصندوق أو الحساب البنكي';
export const CREDIT_NEEDS_CUSTOMER = 'اختر العميل — البيع الآجل يحتاج حساب عميل';
export const QUOTE_NEEDS_CUSTOMER = 'اختر العميل';
export const DATE_LOCKED = 'تاريخ المستند داخل فترة مقفلة — غيّره';
export const NEED_ISSUE_DATE = 'حدّد تاريخ المستند';
export const belowPaid = (paid: string) => `استُلم على هذه الفاتورة ${paid}، فلا يقل إجماليها الجديد عنه — لتخفيضها أكثر أصدر إشعاراً دائناً.`;
export const ZERO_PRICE_LINE = 'السعر صفر — نظام الفوترة لا يقبله';
export const zeroPriceOne = (n: string) => `سعر الوحدة في السطر ${n} صفر. نظام الفوترة لا يقبل سطراً بلا سعر — عدّل السعر ثم أرسل الفاتورة.`;
export const zeroPriceMany = (list: string) =>
  `سعر الوحدة في الأسطر ${list} صفر. نظام الفوترة لا يقبل سطراً بلا سعر — عدّل الأسعار ثم أرسل الفاتورة.`;

// Warnings
export const creditLimitWarning = (balance: string, limit: string) =>
  `تتجاوز هذه الفاتورة حد الائتمان: الرصيد ${balance} أكبر من الحد ${limit}. يمكنك المتابعة؛ الإصدار لا يُمنع.`;
export const overdueWarning = (amount: string) => `على العميل متأخرات ${amount}`;
export const NOT_LINKED_WARNING =
  'حسابك غير مربوط مع الفوترة الوطنية (جوفوترة). يمكنك إنشاء هذا المستند الآن محلياً دون أن يُرسل لأي جهة؛ اربط الحساب من الإعدادات متى شئت.';
export const COMPANY_INCOMPLETE_ANSWER = 'بيانات شركتك غير مكتملة (الرقم الضريبي) فلا يمكن حفظ أي مستند، حتى المسودة.';

// Summary panel
export const SUMMARY = 'الملخص';
export const LINES = 'البنود';
export const DETAILS = 'البيانات';
export const KIND_TAX_INVOICE = 'فاتورة ضريبية';
export const KIND_INVOICE = 'فاتورة';
export const KIND_DEBIT = 'إشعار مدين';
export const KIND_CREDIT = 'إشعار دائن';
export const KIND_QUOTE = 'عرض سعر';
export const NUMBERED_ON_ISSUE = 'يُرقّم عند الإصدار';
export const NUMBERED_ON_SAVE = 'يُرقّم عند الحفظ';
export const NEXT_NUMBER = 'الرقم التالي';
export const LINE_COUNT = 'عدد البنود';
export const TOTAL = 'الإجمالي';
export const WHAT_HAPPENS = 'ماذا سيحدث؟';
export const happensDebt = (amount: string, party: string) => `يُسجَّل ${amount} ديناً على «${party}».`;
export const happensReceipt = (amount: string) => `يُسجَّل سند قبض بـ ${amount} في الحساب المختار.`;
export const HAPPENS_STOCK = 'ينقص المخزون بالمنتجات المتتبَّعة.';
export const HAPPENS_LINKED = 'تُرسل للفوترة الإلكترونية فوراً وتعود برمز QR، ولا تُعدَّل بعد القبول.';
export const HAPPENS_UNLINKED = 'تُسجَّل محلياً ولا تُرسل للفوترة الإلكترونية (شركتك غير مربوطة بجوفوترة).';
export const happensDebit = (party: string, amount: string) => `يزيد رصيد «${party}» ${amount} (إشعار مدين: رسوم أو فرق سعر إضافي).`;
export const HAPPENS_EDIT_REVERSE = 'يُعكس القيد القديم ويُسجَّل قيد جديد بالقيم الجديدة.';
export const HAPPENS_EDIT_BALANCES = 'يُعاد حساب رصيد العميل والمخزون.';
export const HAPPENS_EDIT_NO_RESEND = 'لا يُعاد إرسالها للفوترة الإلكترونية.';
export const HAPPENS_QUOTE_NO_BOOKS = 'لا قيد ولا رصيد — عرض السعر لا يدخل الحسابات.';
export const HAPPENS_QUOTE_CONVERT = 'يمكن تحويله إلى فاتورة بضغطة واحدة بعد قبول العميل.';
export const happensCredit = (party: string, amount: string) => `ينقص رصيد «${party}» ${amount}.`;
export const HAPPENS_CREDIT_LINKED = 'يُرسل للفوترة الإلكترونية مربوطاً بالفاتورة الأصلية.';
export const HAPPENS_CREDIT_UNLINKED = 'يُسجَّل محلياً ولا يُرسل للفوترة الإلكترونية (شركتك غير مربوطة بجوفوترة).';
export const HAPPENS_RESTOCK = 'تعود المنتجات المتتبَّعة إلى المستودع.';
export const CASH_PARTY = 'عميل نقدي';
export const ANY_CUSTOMER = 'العميل';

// Buttons and dialogs
export const ISSUE = 'إصدار';
export const ISSUE_AND_SEND = 'إصدار وإرسال';
export const SAVE_DRAFT = 'حفظ مسودة';
export const SAVE_CHANGES = 'حفظ التعديلات';
export const SAVE_QUOTE = 'حفظ عرض السعر';
export const KEYS_HINT_INVOICE = 'Ctrl+S: حفظ مسودة · Ctrl+Enter: إصدار';
export const KEYS_HINT_SAVE = 'Ctrl+S: حفظ';
export const CONFIRM_TITLE = 'إصدار وإرسال للفوترة الوطنية';
export const CONFIRM_TEXT = 'سيُرقَّم المستند ويُرسل للفوترة الوطنية ولا يمكن تعديله بعد القبول';
export const CONFIRM_NOTE = 'إن رُفض أو لم يصل الرد يبقى مسودة مرقَّمة تفتحها لتصحيحها وإعادة إرسالها.';
export const BACK = 'تراجع';

// Outcomes
export const issuedToast = (ref: string) => `صدرت الفاتورة ${ref}`.trim();
export const SENT_SUFFIX = ' وأُرسلت للفوترة الإلكترونية';
export const CHANGES_SAVED = 'حُفظت التعديلات';
export const DRAFT_SAVED = 'حُفظت المسودة';
export const SUBSCRIPTIONS_FAILED = 'حُفظت الفاتورة لكن لم تُنشأ اشتراكاتها — أنشئها من صفحة الفاتورة';
export const quoteSaved = (ref: string) => `حُفظ عرض السعر ${ref}`.trim();
export const creditIssued = (ref: string) => `صدر الإشعار ${ref}`.trim();
export const CREDIT_DRAFT_SAVED = 'حُفظت مسودة الإشعار';

// Editing
export const EDIT_ISSUED_NOTICE =
  'تعديل فاتورة صادرة. تُحدَّث البيانات والقيود تلقائياً (قيد عكسي ثم قيد جديد)، ولا تُرسل للفوترة الإلكترونية مجدداً.';
export const editPaidNotice = (paid: string) =>
  `استُلم على هذه الفاتورة ${paid}: لا يقل الإجمالي الجديد عن المبلغ المستلم — لتخفيضه أكثر استخدم إشعاراً دائناً.`;
export const NOT_EDITABLE = 'لا تُعدَّل هذه الفاتورة';
export const NOT_EDITABLE_ACCEPTED = 'قبلتها الفوترة الإلكترونية؛ التصحيح يكون بإشعار دائن مرتبط بها.';
export const NOT_EDITABLE_CLOSED = 'ملغاة أو عليها إشعار دائن.';
export const NOT_EDITABLE_ROLE = 'التعديل لمالك الحساب أو مديره فقط.';
export const TO_INVOICE = 'إلى الفاتورة';
export const TO_CREDIT_NOTE = 'إشعار دائن';
export const QUOTE_CONVERTED = 'العرض محوّل إلى فاتورة';
export const TO_QUOTE = 'إلى العرض';
export const ALL_INVOICES = 'كل الفواتير';
export const ALL_QUOTES = 'كل العروض';
export const INVOICES = 'الفواتير';
export const QUOTES = 'عروض الأسعار';
