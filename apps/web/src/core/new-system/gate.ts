// Which screen the company guard shows for a company, from its `v2` record and
// the new-system lock the API client recorded. Pure.
import type { V2Lock } from '@/lib/api/v2-lock';

export interface GateCompany {
  readonly id: string;
  readonly role?: string;
  readonly v2?: { readonly enabled: boolean; readonly can_switch: boolean } | null;
}

export type Gate =
  | { readonly kind: 'unverified' }
  /** Not on this system: the switch or the way back; `canSwitch` is the hint the screens get. */
  | { readonly kind: 'not_enabled'; readonly canSwitch: boolean }
  | { readonly kind: 'open' };

export function companyGate(company: GateCompany, lock: V2Lock | undefined): Gate {
  const v2 = company.v2;
  // An account without the field knows as little as one that says null.
  if (v2 === null || v2 === undefined) return { kind: 'unverified' };
  if (v2.enabled === false || (lock && v2.enabled !== true)) {
    return { kind: 'not_enabled', canSwitch: lock ? lock.canSwitch : v2.can_switch === true };
  }
  return { kind: 'open' };
}

/** `/c/<id>/switch` and `/c/<id>/help/new-system` (a trailing slash allowed) show the switch itself. */
export function isSwitchPath(pathname: string): boolean {
  return /^\/c\/[^/]+\/(switch|help\/new-system)\/?$/.test(pathname);
}
