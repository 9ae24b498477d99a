// Texts of the command palette.

export const PALETTE_PLACEHOLDER = 'ابحث عن صفحة أو فاتورة أو عميل أو منتج…';
export const PALETTE_LABEL = 'البحث السريع';
export const PALETTE_CLOSE = 'إغلاق';
export const PALETTE_NO_RESULTS = 'لا نتائج';

export const SUBTITLE_CREATE = 'إنشاء';

export const RECORD_INVOICE = 'فاتورة';
export const RECORD_CREDIT_NOTE = 'إشعار دائن';
export const RECORD_DEBIT_NOTE = 'إشعار مدين';
export const RECORD_CUSTOMER = 'عميل';
export const RECORD_SUPPLIER = 'مورد';
export const RECORD_PRODUCT = 'منتج';
export const CURRENCY_MARK = 'د.أ';
/** Joins the parts of a record's subtitle. */
export const PART_SEPARATOR = ' · ';

export const SEARCH_INVOICES = (q: string) => `ابحث في الفواتير عن «${q}»`;
export const SEARCH_CUSTOMERS = (q: string) => `ابحث في العملاء عن «${q}»`;
export const SEARCH_PRODUCTS = (q: string) => `ابحث في المنتجات عن «${q}»`;

// Developer-facing: the error of a component that asks for the palette outside its provider.
export const PALETTE_OUTSIDE_PROVIDER = 'usePalette outside PaletteProvider';
