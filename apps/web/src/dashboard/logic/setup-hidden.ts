// The setup checklist can be hidden per company on this device. Storage that
// throws (private modes, quota) is ignored: the checklist then shows.

export const SETUP_HIDDEN_KEY = 'qalamor.dashboard.setupHidden.';

type KeyStore = Pick<Storage, 'getItem' | 'setItem'>;

function local(): KeyStore | null {
  try {
    return typeof window === 'undefined' ? null : window.localStorage;
  } catch {
    return null;
  }
}

export function isSetupHidden(companyId: string, store: KeyStore | null = local()): boolean {
  try {
    return store?.getItem(SETUP_HIDDEN_KEY + companyId) === '1';
  } catch {
    return false;
  }
}

export function rememberSetupHidden(companyId: string, store: KeyStore | null = local()): void {
  try {
    store?.setItem(SETUP_HIDDEN_KEY + companyId, '1');
  } catch {
    // Hidden for this visit only.
  }
}
