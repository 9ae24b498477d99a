export { readTreasuryAccount, readTreasuryAnswer, useTreasuryAccounts, type TreasuryAnswer } from './api/treasury-accounts';
export { TreasuryAccountPicker, type TreasuryAccountPickerProps } from './treasury-account-picker';
export { preselectTreasury, treasuryChoices, treasuryLabel, type TreasuryAccount, type TreasuryKind } from './treasury-choices';
