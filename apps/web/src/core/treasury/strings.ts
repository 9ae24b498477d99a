// Texts of the treasury account picker.
export const treasuryLabel = (name: string, code: string, balance: string) => `${name} · ${code} — ${balance}`;
export const KIND_LABEL = { cash: 'الصندوق', bank: 'الحساب البنكي' } as const;
export const NO_ACCOUNTS = { cash: 'لا صناديق فعّالة', bank: 'لا حسابات بنكية فعّالة' } as const;
export const LOAD_FAILED = 'تعذّر تحميل الحسابات';
export const RETRY = 'أعد المحاولة';
