// Texts of the pure picker rules.

// Party balance chips
export const overdueChip = (amount: string) => `متأخر ${amount}`;
export const creditChip = (amount: string) => `رصيد دائن ${amount}`;
export const customerBalanceChip = (amount: string) => `رصيده ${amount}`;
export const supplierBalanceChip = (amount: string) => `له ${amount}`;
export const noArrearsChip = (amount: string) => `لا متأخرات · رصيده ${amount}`;

// The closed party field without a party
export const CASH_CUSTOMER_OR_PICK = 'عميل نقدي — أو اختر عميلاً';
export const PICK_CUSTOMER = 'اختر العميل';
export const PICK_SUPPLIER = 'اختر المورد';

// Party rows
export const taxNumber = (n: string) => `الرقم الضريبي ${n}`;
export const MORE_CUSTOMERS = 'يوجد أكثر من 20 عميلاً: اكتب للبحث في الجميع.';
export const MORE_SUPPLIERS = 'يوجد أكثر من 20 مورداً: اكتب للبحث في الجميع.';
export const NO_RESULTS = 'لا نتائج';
export const forQuery = (q: string) => ` لـ «${q}»`;

// Product rows
export const SERVICE = 'خدمة';
export const available = (quantity: string) => `المتوفر ${quantity}`;
export const SUGGESTION_SERVICE = ' · خدمة';
export const suggestionAvailable = (quantity: string) => ` · متوفر ${quantity}`;
export const FIRST_50_NOTE = 'يُعرض أول 50 منتجاً — اكتب أكثر لتضييق البحث.';
export const noProductMatch = (q: string) => `لا يوجد منتج مطابق لـ «${q}».`;
export const NO_PRODUCTS_YET = 'لا توجد منتجات بعد — أضفها من صفحة المنتجات.';
export const FREE_TEXT_NO_MATCH = 'لا منتج بهذا الاسم — يبقى بنداً حرّاً بلا مخزون.';
export const FREE_TEXT_NO_PRODUCTS = 'لا منتجات بعد.';
