// Texts of the picker components.

// Party picker
export const PARTY_TITLE = { customer: 'اختيار العميل', supplier: 'اختيار المورد' } as const;
export const PARTY_SEARCH_PLACEHOLDER = {
  customer: 'الاسم، الهاتف، الرقم الضريبي',
  supplier: 'الاسم، الرمز، الهاتف',
} as const;
export const CASH_CUSTOMER = 'عميل نقدي';
export const CASH_CUSTOMER_NOTE = 'بلا حساب — للبيع الفوري فقط';
export const NEW_PARTY = { customer: 'عميل جديد', supplier: 'مورد جديد' } as const;
export const IN_NEW_TAB = '(في تبويب جديد)';
export const NEW_PARTY_PATH = { customer: '/customers/new', supplier: '/suppliers/new' } as const;

// Line product picker
export const PRODUCT_TITLE = 'اختيار المنتج';
export const PRODUCT_PROMPT = 'اختر المنتج — ابحث بالاسم أو الرمز أو الباركود';
export const MANUAL_LINE = 'سطر يدوي بدون صنف — لا يُخصم من المخزون';
export const PRODUCT_SEARCH_PLACEHOLDER = 'الاسم أو الرمز أو الباركود';
export const CLEAR_SEARCH = 'مسح البحث';
export const productCode = (code: string) => `رمز ${code}`;
export const lineProductLabel = (n: number) => `منتج البند ${n}`;

// Free-text product field
export const FREE_TEXT_PLACEHOLDER = 'اكتب اسم المنتج أو رمزه';
export const SUGGESTIONS_TITLE = 'اقتراحات المنتجات';

export const LOAD_FAILED = 'تعذّر تحميل القائمة';
