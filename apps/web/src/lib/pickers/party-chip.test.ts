import { describe, expect, it } from 'vitest';
import { partyBalanceChip, partyPrompt, type PartyKind, type PickerParty } from './party-chip';

const party = (more: Partial<PickerParty>): PickerParty => ({ id: 'c1', name: 'شركة النور', ...more });

describe('partyBalanceChip', () => {
  it.each<[string, Partial<PickerParty>, PartyKind, unknown]>([
    ['balance unknown', { overdue_amount: 5 }, 'customer', null],
    ['overdue', { balance: 120, overdue_amount: 45.5 }, 'customer', { tone: 'danger', text: 'متأخر 45.500' }],
    ['unapplied credit, nothing owed', { balance: -20, unapplied_credit: 20 }, 'customer', { tone: 'success', text: 'رصيد دائن 20.000' }],
    ['unapplied credit but still owing', { balance: 30, unapplied_credit: 5 }, 'customer', { tone: 'neutral', text: 'رصيده 30.000' }],
    ['customer owes', { balance: 1234.5 }, 'customer', { tone: 'neutral', text: 'رصيده 1,234.500' }],
    ['supplier is owed', { balance: '80' }, 'supplier', { tone: 'neutral', text: 'له 80.000' }],
    ['settled', { balance: 0, overdue_amount: 0 }, 'customer', { tone: 'success', text: 'لا متأخرات · رصيده 0.000' }],
    [
      'negative balance shows itself, not 0.000',
      { balance: -15.25 },
      'customer',
      { tone: 'success', text: 'لا متأخرات · رصيده \u221215.250' },
    ],
    [
      'within half a fils counts as zero',
      { balance: 0.0004, overdue_amount: 0.0003 },
      'supplier',
      { tone: 'success', text: 'لا متأخرات · رصيده 0.000' },
    ],
  ])('%s', (_name, more, kind, want) => {
    expect(partyBalanceChip(party(more), kind)).toEqual(want);
  });
});

describe('partyPrompt', () => {
  it.each<[PartyKind, boolean, string]>([
    ['customer', true, 'عميل نقدي — أو اختر عميلاً'],
    ['customer', false, 'اختر العميل'],
    ['supplier', true, 'اختر المورد'],
  ])('%s, cash allowed %s', (kind, cash, want) => {
    expect(partyPrompt(kind, cash)).toBe(want);
  });
});
