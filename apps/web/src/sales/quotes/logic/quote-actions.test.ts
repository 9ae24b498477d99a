import { describe, expect, it } from 'vitest';
import type { QuoteAction } from '../api/quote-record';
import type { QuoteStatus } from './quote-status';
import { quoteActions } from './quote-actions';

const offered = (status: QuoteStatus, actions: QuoteAction[] | null) => {
  const a = quoteActions({ status, actions: actions === null ? null : new Set(actions) });
  return { steps: a.transitions.map((t) => t.action), convert: a.convert, edit: a.edit, delete: a.deleteDraft };
};

describe('what the quote page offers', () => {
  // What the server lists for an owner in each state, then a member who only reads.
  it.each<[QuoteStatus, QuoteAction[] | null, ReturnType<typeof offered>]>([
    ['draft', ['edit', 'send', 'delete'], { steps: ['send'], convert: 'waiting', edit: true, delete: true }],
    ['sent', ['edit', 'accept', 'reject'], { steps: ['accept', 'reject'], convert: 'waiting', edit: true, delete: false }],
    ['expired', ['edit', 'reject'], { steps: ['reject'], convert: null, edit: true, delete: false }],
    ['accepted', ['edit', 'convert'], { steps: [], convert: 'enabled', edit: true, delete: false }],
    ['rejected', ['edit', 'reopen'], { steps: ['reopen'], convert: null, edit: true, delete: false }],
    ['converted', [], { steps: [], convert: null, edit: false, delete: false }],
    ['sent', [], { steps: [], convert: null, edit: false, delete: false }],
    // Converting needs a right of its own: an accepted quote may still be edited.
    ['accepted', ['edit'], { steps: [], convert: null, edit: true, delete: false }],
    // An answer without `actions` offers nothing, whatever its state.
    ['draft', null, { steps: [], convert: null, edit: false, delete: false }],
  ])('%s with %j', (status, actions, want) => {
    expect(offered(status, actions)).toEqual(want);
  });

  it('keeps the button order whatever order the list comes in', () => {
    expect(offered('sent', ['reject', 'accept']).steps).toEqual(['accept', 'reject']);
  });
});
