// Products, stock, counts, labels and warehouses. Loaded together as one module.
export { ProductFormPage } from '@/inventory/pages/product-form-page';
export { InventoryPage } from '@/inventory/pages/inventory-page';
export { StockTransferPage } from '@/inventory/pages/stock-transfer-page';
export { StockCountPage } from '@/inventory/pages/stock-count-page';
export { LabelsPage } from '@/inventory/pages/labels-page';
export { WarehousesPage } from '@/inventory/pages/warehouses-page';
