import { describe, expect, it } from 'vitest';
import { readTreasuryAnswer } from './api/treasury-accounts';
import { preselectTreasury, treasuryChoices, treasuryLabel, type TreasuryAccount } from './treasury-choices';

const acc = (id: string, more: Partial<TreasuryAccount> = {}): TreasuryAccount => ({
  id,
  account_id: `l-${id}`,
  kind: 'cash',
  name: `صندوق ${id}`,
  code: `1110-${id}`,
  balance: 0,
  is_default: false,
  is_active: true,
  registered: true,
  ...more,
});

describe('treasury choices', () => {
  const accounts = [
    acc('1', { registered: false }),
    acc('2'),
    acc('3', { is_default: true, is_active: false }),
    acc('4', { kind: 'bank', is_default: true }),
    acc('5', { is_default: true }),
  ];

  it('offers the active accounts of one kind, in order, without the excluded one', () => {
    expect(treasuryChoices(accounts, 'cash').map((a) => a.id)).toEqual(['1', '2', '5']);
    expect(treasuryChoices(accounts, 'cash', '2').map((a) => a.id)).toEqual(['1', '5']);
    expect(treasuryChoices(accounts, 'bank').map((a) => a.id)).toEqual(['4']);
  });

  it.each<[string, TreasuryAccount[], string | null]>([
    ['the default', [acc('1', { registered: false }), acc('2'), acc('5', { is_default: true })], '5'],
    ['else the first registered', [acc('1', { registered: false }), acc('2'), acc('6')], '2'],
    ['else the first', [acc('1', { registered: false }), acc('7', { registered: false })], '1'],
    ['nothing offered', [], null],
  ])('preselects %s', (_name, choices, want) => {
    expect(preselectTreasury(choices)?.id ?? null).toBe(want);
  });

  it.each<[number, string]>([
    [1234.5, 'الصندوق الرئيسي · 1110-01 — 1,234.500'],
    [-20, 'الصندوق الرئيسي · 1110-01 — −20.000'],
  ])('labels %d', (balance, want) => {
    expect(treasuryLabel(acc('x', { name: 'الصندوق الرئيسي', code: '1110-01', balance }))).toBe(want);
  });
});

describe('readTreasuryAnswer', () => {
  it('reads accounts and unposted takings; unknown kinds and rows without id are dropped', () => {
    const answer = readTreasuryAnswer({
      data: [
        { id: 9, kind: 'bank', name: 'بنك', code: '1120-01', balance: '15.5', is_default: true },
        { id: 'x', kind: 'card' },
        { kind: 'cash' },
      ],
      unposted_open_sessions: { cash: 3.25 },
    });
    expect(answer).toEqual({
      accounts: [
        {
          id: '9',
          account_id: null,
          kind: 'bank',
          name: 'بنك',
          code: '1120-01',
          balance: 15.5,
          is_default: true,
          is_active: true,
          registered: true,
        },
      ],
      unposted: { cash: 3.25, bank: 0 },
    });
  });
});
