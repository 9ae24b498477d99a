export { readWarehouse, readWarehouses, useWarehouses } from './api/warehouses';
export { WarehousePicker, type WarehousePickerProps } from './warehouse-picker';
export { preselectWarehouse, warehouseChoices, warehouseLabel, type Warehouse } from './warehouse-choices';
