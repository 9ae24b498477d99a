// Unsent document drafts kept on this device ("qalamor.draft.<kind>.<company
// id>"), and the user who owns them ("qalamor.draft.owner"). Drafts belong to
// one user: another user signing in on the device removes them, and a normal
// sign-out purges them. A forced sign-out keeps them for the same user.

export const DRAFT_PREFIX = 'qalamor.draft.';
export const DRAFT_OWNER_KEY = `${DRAFT_PREFIX}owner`;
export const SIGNUP_DRAFT_KEY = 'qalamor.signup.draft';

export type DraftKind = 'invoice' | 'quote';

type Store = () => Storage;
const LOCAL: Store = () => window.localStorage;
const SESSION: Store = () => window.sessionStorage;

// Page-life state: after a normal sign-out nothing may be written until a
// user is known again; the owner is re-asserted on every write.
let purged = false;
let owner: string | null = null;

export function draftKey(kind: DraftKind, companyId: string): string {
  return `${DRAFT_PREFIX}${kind}.${companyId}`;
}

/** Every draft key in storage (the owner key is not a draft). */
function draftKeys(storage: Storage): string[] {
  const keys: string[] = [];
  for (let i = 0; i < storage.length; i++) {
    const key = storage.key(i);
    if (key !== null && key.startsWith(DRAFT_PREFIX) && key !== DRAFT_OWNER_KEY) keys.push(key);
  }
  return keys;
}

/** The company part of a draft key: the text after "<kind>."; null when the key has none. */
export function draftCompanyOf(key: string): string | null {
  const rest = key.slice(DRAFT_PREFIX.length);
  const dot = rest.indexOf('.');
  return dot === -1 ? null : rest.slice(dot + 1);
}

function removeAll(storage: Storage, keep: (key: string) => boolean = () => false): void {
  for (const key of draftKeys(storage)) if (!keep(key)) storage.removeItem(key);
}

/**
 * User `userId` became known, with `activeCompanyId` the stored active
 * company: drafts of another owner go, and drafts of no recorded owner are
 * kept only for the active company.
 */
export function applyDraftOwner(userId: string, activeCompanyId: string | null, storage: Store = LOCAL): void {
  purged = false;
  owner = userId;
  try {
    const local = storage();
    const stored = local.getItem(DRAFT_OWNER_KEY);
    if (stored !== null && stored !== userId) removeAll(local);
    else if (stored === null) removeAll(local, (key) => activeCompanyId !== null && draftCompanyOf(key) === activeCompanyId);
    local.setItem(DRAFT_OWNER_KEY, userId);
  } catch (e) {
    console.warn('qalamor: applying the draft owner failed', e);
  }
}

/** A normal sign-out: no drafts until the next user, no owner, no sign-up record, no draft keys. */
export function purgeDrafts(storage: Store = LOCAL, session: Store = SESSION): void {
  purged = true;
  owner = null;
  try {
    const local = storage();
    local.removeItem(DRAFT_OWNER_KEY);
    removeAll(local);
  } catch (e) {
    console.warn('qalamor: purging the drafts failed', e);
  }
  try {
    session().removeItem(SIGNUP_DRAFT_KEY);
  } catch {
    // Session storage refused: there is nothing in it to remove.
  }
}

/** Stores a draft; false while drafts are purged or when storage refuses. */
export function writeDraft(kind: DraftKind, companyId: string, value: string, storage: Store = LOCAL): boolean {
  if (purged) return false;
  try {
    const local = storage();
    local.setItem(draftKey(kind, companyId), value);
    if (owner !== null) local.setItem(DRAFT_OWNER_KEY, owner);
    return true;
  } catch {
    return false;
  }
}

export function readDraft(kind: DraftKind, companyId: string, storage: Store = LOCAL): string | null {
  try {
    return storage().getItem(draftKey(kind, companyId));
  } catch {
    return null;
  }
}

export function removeDraft(kind: DraftKind, companyId: string, storage: Store = LOCAL): void {
  try {
    storage().removeItem(draftKey(kind, companyId));
  } catch {
    // Storage refused: the draft stays until the next owner change removes it.
  }
}

/** Forgets the page-life marks; for tests. */
export function resetDrafts(): void {
  purged = false;
  owner = null;
}
