// The pickers every document form uses.
export { fetchProductsNow, readProduct, readProductPage, useProductSearch, type ProductPage, type ProductSearch } from './api/products';
export { partySearch, readParties, readParty, usePartySearch } from './api/parties';
export { readStockLevel, readStockLevels, useStockLevels, useStockReader } from './api/stock-levels';
export { LineProductPicker, PRODUCT_QUERY_DELAY_MS, type LineProductPickerProps } from './line-product-picker';
export { PartyPicker, PARTY_QUERY_DELAY_MS, type PartyPickerProps } from './party-picker';
export { ProductTextField, TEXT_QUERY_DELAY_MS, type ProductTextFieldProps } from './product-text-field';
export { lineProductLabel } from './strings';
export { useDebouncedValue } from './use-debounced-value';
