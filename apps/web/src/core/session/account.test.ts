import { describe, expect, it } from 'vitest';
import { mergeAccount } from './account';

const on = { enabled: true, can_switch: false };
const off = { enabled: false, can_switch: true };

describe('mergeAccount', () => {
  it('keeps a company’s known v2 when the new answer says null', () => {
    const previous = {
      companies: [
        { id: 'a', v2: on },
        { id: 'b', v2: off },
      ],
    };
    const next = {
      companies: [
        { id: 'a', v2: null },
        { id: 'b', v2: on },
        { id: 'c', v2: null },
      ],
      user: { email: 'x' },
    };
    expect(mergeAccount(previous, next)).toEqual({
      companies: [
        { id: 'a', v2: on },
        { id: 'b', v2: on },
        { id: 'c', v2: null },
      ],
      user: { email: 'x' },
    });
  });

  it('gives the new answer itself when there is nothing to keep', () => {
    const next = { companies: [{ id: 'a', v2: null }] };
    expect(mergeAccount(null, next)).toBe(next);
    expect(mergeAccount({ companies: [{ id: 'a', v2: null }] }, next)).toBe(next);
  });
});
