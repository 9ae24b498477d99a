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
