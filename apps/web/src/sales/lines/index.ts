// The lines editor of every document with lines, and its totals panel.
export { readTaxSettings, useLinesTaxSettings, type TaxSettingsRecord, type TaxSettingsSeed } from './api/tax-settings';
export { LineRow, PRICE_MAX, QUANTITY_MAX, type LineRowProps } from './line-row';
export { LinesEditor, type LinesEditorProps } from './lines-editor';
export { NumberField, type NumberFieldProps } from './number-field';
export { mergeLineErrors, serverLineErrors, standingLineErrors, type ServerLineErrors } from './server-line-errors';
export { LinesTotalsPanel, type LinesTotalsPanelProps } from './totals-panel';
export { useLinesTotals } from './use-lines-totals';
export { buildLinesPayload, lineFieldErrors, newLine, validateDiscounts } from '@/lib/money';
