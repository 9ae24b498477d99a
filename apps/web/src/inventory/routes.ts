// The product and stock pages and where they load from; the product list alone.
import type { RouteObject } from 'react-router';
import type { ModuleLoader } from '@/core/routing/module-cache';
import { page } from '@/core/routing/route-objects';

export const MODULES = {
  products: () => import('./groups/products'),
  ProductsList: () => import('./pages/products-list'),
} satisfies Record<string, ModuleLoader>;

const G = MODULES.products;

export const COMPANY_ROUTES: RouteObject[] = [
  page('products', 'ProductsList', MODULES.ProductsList),
  page('products/new', 'ProductFormPage', G),
  page('products/:id', 'ProductFormPage', G),
  page('inventory', 'InventoryPage', G),
  page('inventory/transfer', 'StockTransferPage', G),
  page('inventory/count', 'StockCountPage', G),
  page('inventory/labels', 'LabelsPage', G),
  page('warehouses', 'WarehousesPage', G),
];
