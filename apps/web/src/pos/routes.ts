// The point-of-sale pages, loaded together as one module.
import type { RouteObject } from 'react-router';
import type { ModuleLoader } from '@/core/routing/module-cache';
import { page } from '@/core/routing/route-objects';

export const MODULES = {
  pos: () => import('./groups/pos'),
} satisfies Record<string, ModuleLoader>;

const G = MODULES.pos;

export const COMPANY_ROUTES: RouteObject[] = [
  page('pos', 'CashierPage', G),
  page('pos/sessions', 'PosSessionsList', G),
  page('pos/sessions/:id', 'PosSessionPage', G, 'sessions'),
  page('pos/batch', 'PosBatchPage', G),
  page('pos/transactions', 'PosTransactionsList', G),
  page('pos/transactions/:id', 'PosTransactionDetailPage', G, 'pos'),
  page('pos/transactions/:id/refund', 'PosRefundPage', G, 'pos'),
];
