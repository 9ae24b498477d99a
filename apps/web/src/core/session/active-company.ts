// The company shown last, remembered on this device so that a path without a
// company (`/invoices`) and a return after sign-in land in it.

export const ACTIVE_COMPANY_KEY = 'qalamor.activeCompany';

export function readActiveCompanyId(storage: () => Storage = () => window.localStorage): string | null {
  try {
    const value = storage().getItem(ACTIVE_COMPANY_KEY);
    return value === null || value === '' ? null : value;
  } catch {
    // Storage refused (private mode, policy): no remembered company.
    return null;
  }
}

export function storeActiveCompanyId(id: string, storage: () => Storage = () => window.localStorage): void {
  try {
    storage().setItem(ACTIVE_COMPANY_KEY, id);
  } catch {
    // Not remembered; the first company is used next time.
  }
}

/** The company whose id is the remembered one, else the first; null when there is none. */
export function pickActiveCompany<C extends { readonly id: string }>(companies: readonly C[], rememberedId: string | null): C | null {
  if (rememberedId !== null) {
    const remembered = companies.find((c) => c.id === rememberedId);
    if (remembered) return remembered;
  }
  return companies[0] ?? null;
}
