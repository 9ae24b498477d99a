import { afterEach, describe, expect, it } from 'vitest';
import { applyDraftOwner, DRAFT_OWNER_KEY, draftKey, purgeDrafts, readDraft, resetDrafts, SIGNUP_DRAFT_KEY, writeDraft } from './drafts';

const C1 = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';
const C2 = '9d3c1b2a-4e5f-4a6b-8c7d-1e2f3a4b5c6d';

function seed(owner: string | null) {
  localStorage.setItem(draftKey('invoice', C1), 'i1');
  localStorage.setItem(draftKey('quote', C2), 'q2');
  localStorage.setItem('qalamor.theme', 'dark');
  if (owner !== null) localStorage.setItem(DRAFT_OWNER_KEY, owner);
}

const drafts = () =>
  Object.keys(localStorage)
    .filter((k) => k.startsWith('qalamor.draft.') && k !== DRAFT_OWNER_KEY)
    .sort();

afterEach(() => {
  localStorage.clear();
  sessionStorage.clear();
  resetDrafts();
});

describe('the draft owner', () => {
  it.each([
    ['the same owner keeps everything', 'u1', C2, [draftKey('invoice', C1), draftKey('quote', C2)]],
    ['another owner loses everything', 'u2', C1, []],
    ['no owner keeps the active company only', null, C2, [draftKey('quote', C2)]],
    ['no owner and no active company keeps nothing', null, null, []],
  ])('%s', (_label, storedOwner, active, want) => {
    seed(storedOwner);
    applyDraftOwner('u1', active);
    expect(drafts()).toEqual(want);
    expect(localStorage.getItem(DRAFT_OWNER_KEY)).toBe('u1');
    expect(localStorage.getItem('qalamor.theme')).toBe('dark');
  });

  it('removes the first user’s drafts when a second signs in on the device', () => {
    applyDraftOwner('u1', C1);
    expect(writeDraft('invoice', C1, 'first user')).toBe(true);
    applyDraftOwner('u2', C1);
    expect(readDraft('invoice', C1)).toBeNull();
  });
});

describe('purge and writes', () => {
  it('a normal sign-out purges drafts, the owner and the sign-up record, and blocks writes until a user is known', () => {
    seed('u1');
    sessionStorage.setItem(SIGNUP_DRAFT_KEY, '{}');
    purgeDrafts();
    expect(drafts()).toEqual([]);
    expect(localStorage.getItem(DRAFT_OWNER_KEY)).toBeNull();
    expect(sessionStorage.getItem(SIGNUP_DRAFT_KEY)).toBeNull();
    expect(writeDraft('invoice', C1, 'x')).toBe(false);
    expect(readDraft('invoice', C1)).toBeNull();

    applyDraftOwner('u1', C1);
    expect(writeDraft('invoice', C1, 'x')).toBe(true);
  });

  it('re-asserts the owner on every write', () => {
    applyDraftOwner('u1', C1);
    localStorage.removeItem(DRAFT_OWNER_KEY);
    writeDraft('quote', C1, 'q');
    expect(localStorage.getItem(DRAFT_OWNER_KEY)).toBe('u1');
  });
});
