// The customer or supplier of a document: the closed field with the party's
// balance chip, and a searchable list with the cash customer row on top.
import { ChevronDown, ExternalLink, Plus, UserRound } from 'lucide-react';
import { useId, useState, type KeyboardEvent } from 'react';
import { Chip, Skeleton } from '@/core/kit';
import { companyInitials } from '@/core/navigation/initials';
import { companyHref } from '@/core/routing/company-href';
import { usePopover } from '@/core/shell/popover';
import { useApiScope } from '@/core/api/company-seam';
import { finiteOrNull, formatMoney } from '@/lib/money';
import {
  moveHighlight,
  partyBalanceChip,
  partyContact,
  partyDetails,
  partyEmptyText,
  partyMoreNote,
  partyPrompt,
  seedPartyRows,
  type PartyKind,
  type PickerParty,
} from '@/lib/pickers';
import { usePartySearch } from './api/parties';
import { FIELD_CLASS, fieldBorder, OPTION_CLASS, optionId, PickerPanel, SEARCH_INPUT_CLASS } from './picker-panel';
import * as S from './strings';
import { useDebouncedValue } from './use-debounced-value';

export const PARTY_QUERY_DELAY_MS = 250;

export interface PartyPickerProps {
  kind: PartyKind;
  value: PickerParty | null;
  onChange: (party: PickerParty | null) => void;
  /** The cash customer may be chosen (invoices): no party at all. */
  allowCash?: boolean;
  invalid?: boolean;
  disabled?: boolean;
  /** A handler for "new party"; undefined links to the new-party page in a new tab; null hides the footer. */
  onQuickAdd?: (() => void) | null;
  /** Parties loaded with the form; an empty query is served from them. */
  seed?: readonly PickerParty[];
  /** The field's accessible name. */
  label?: string;
  id?: string;
}

type Row = { kind: 'cash' } | { kind: 'party'; party: PickerParty };

function InitialsTile({ name }: { name: string }) {
  return (
    <span
      aria-hidden="true"
      className="grid size-8 shrink-0 place-items-center rounded-lg bg-brand-50 text-xs font-bold text-brand-800 dark:bg-brand-400/10 dark:text-brand-300"
    >
      {companyInitials(name) || <UserRound size={16} />}
    </span>
  );
}

export function PartyPicker(props: PartyPickerProps) {
  const { kind, value, onChange, allowCash = false, seed } = props;
  const cash = kind === 'customer' && allowCash;
  const popover = usePopover();
  const { companyId } = useApiScope();
  const listId = useId();
  const [typed, setTyped] = useState('');
  const [highlight, setHighlight] = useState(0);
  const query = useDebouncedValue(typed, PARTY_QUERY_DELAY_MS);

  const fromSeed = seedPartyRows(query, seed);
  const search = usePartySearch(kind, query, popover.open && fromSeed === null);
  const parties = fromSeed ?? search.rows;
  const rows: Row[] = [
    ...(cash && typed.trim() === '' ? [{ kind: 'cash' } as const] : []),
    ...parties.map((party) => ({ kind: 'party', party }) as const),
  ];
  const loading = fromSeed === null && search.isFirstLoad;
  const moreNote = partyMoreNote(kind, query, fromSeed !== null, search.hasMore);
  const current = Math.min(highlight, rows.length - 1);

  const close = () => {
    popover.close(true);
    setTyped('');
    setHighlight(0);
  };

  const pick = (row: Row) => {
    onChange(row.kind === 'cash' ? null : row.party);
    close();
  };

  const open = () => {
    if (props.disabled) return;
    setTyped('');
    setHighlight(0);
    popover.setOpen(true);
  };

  const onFieldKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key === 'ArrowDown' && !popover.open) {
      event.preventDefault();
      open();
    }
  };

  const onSearchKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      setHighlight(moveHighlight(current, rows.length, event.key === 'ArrowDown' ? 1 : -1, false));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const row = rows[current];
      if (row) pick(row);
    } else if (event.key === 'Tab') {
      close();
    }
  };

  const chip = value ? partyBalanceChip(value, kind) : null;
  const details = value ? partyDetails(value) : '';

  return (
    <div className="relative">
      <button
        ref={popover.buttonRef}
        id={props.id}
        type="button"
        disabled={props.disabled}
        aria-label={props.label}
        aria-haspopup="dialog"
        aria-expanded={popover.open}
        aria-invalid={props.invalid || undefined}
        onClick={() => (popover.open ? close() : open())}
        onKeyDown={onFieldKey}
        className={`${FIELD_CLASS} ${fieldBorder(props.invalid)}`}
      >
        {value ? (
          <>
            <InitialsTile name={value.name} />
            <span className="grid min-w-0 flex-1 text-start">
              <span className="truncate font-medium">{value.name}</span>
              {details !== '' ? <span className="truncate text-xs text-zinc-500 dark:text-zinc-400">{details}</span> : null}
            </span>
            {chip ? <Chip tone={chip.tone}>{chip.text}</Chip> : null}
          </>
        ) : (
          <span className="min-w-0 flex-1 truncate text-zinc-500 dark:text-zinc-400">{partyPrompt(kind, allowCash)}</span>
        )}
        <ChevronDown aria-hidden="true" size={16} className="shrink-0 text-zinc-400" />
      </button>

      {popover.open ? (
        <PickerPanel title={S.PARTY_TITLE[kind]} widthClass="md:w-80" panelRef={popover.panelRef}>
          <div className="border-b border-zinc-200 p-2 dark:border-zinc-800">
            <input
              type="search"
              autoFocus
              value={typed}
              placeholder={S.PARTY_SEARCH_PLACEHOLDER[kind]}
              aria-label={S.PARTY_SEARCH_PLACEHOLDER[kind]}
              role="combobox"
              aria-expanded="true"
              aria-controls={listId}
              aria-autocomplete="list"
              aria-activedescendant={rows.length > 0 ? optionId(listId, current) : undefined}
              onChange={(e) => {
                setTyped(e.target.value);
                setHighlight(0);
              }}
              onKeyDown={onSearchKey}
              className={SEARCH_INPUT_CLASS}
            />
          </div>
          <div className="overflow-y-auto">
            {loading ? (
              <div aria-busy="true" className="grid gap-2 p-3">
                {[0, 1, 2, 3].map((i) => (
                  <Skeleton key={i} className="h-8 w-full" />
                ))}
              </div>
            ) : (
              <ul id={listId} role="listbox" aria-label={S.PARTY_TITLE[kind]}>
                {rows.map((row, i) => (
                  <li
                    key={row.kind === 'cash' ? 'cash' : row.party.id}
                    id={optionId(listId, i)}
                    role="option"
                    aria-selected={i === current}
                    onMouseEnter={() => setHighlight(i)}
                    onMouseDown={(e) => e.preventDefault()}
                    onClick={() => pick(row)}
                    className={OPTION_CLASS}
                  >
                    {row.kind === 'cash' ? (
                      <>
                        <InitialsTile name="" />
                        <span className="grid min-w-0 flex-1">
                          <span className="font-medium">{S.CASH_CUSTOMER}</span>
                          <span className="text-xs text-zinc-500 dark:text-zinc-400">{S.CASH_CUSTOMER_NOTE}</span>
                        </span>
                      </>
                    ) : (
                      <PartyRow party={row.party} />
                    )}
                  </li>
                ))}
              </ul>
            )}
            {!loading && parties.length === 0 ? (
              <p className="px-3 py-4 text-center text-sm text-zinc-500 dark:text-zinc-400">{partyEmptyText(query)}</p>
            ) : null}
            {moreNote ? <p className="px-3 py-2 text-xs text-zinc-500 dark:text-zinc-400">{moreNote}</p> : null}
          </div>
          {props.onQuickAdd === null ? (
            <div />
          ) : (
            <div className="border-t border-zinc-200 p-2 dark:border-zinc-800">
              {props.onQuickAdd ? (
                <button
                  type="button"
                  onClick={() => {
                    close();
                    props.onQuickAdd?.();
                  }}
                  className="flex h-9 w-full items-center gap-2 rounded-lg px-2 text-sm font-semibold text-brand-700 hover:bg-zinc-100 focus-visible:outline-2 focus-visible:outline-brand-600 dark:text-brand-400 dark:hover:bg-zinc-800"
                >
                  <Plus aria-hidden="true" size={16} />
                  {S.NEW_PARTY[kind]}
                </button>
              ) : (
                <a
                  href={companyHref(S.NEW_PARTY_PATH[kind], companyId)}
                  target="_blank"
                  rel="noopener noreferrer"
                  className="flex h-9 w-full items-center gap-2 rounded-lg px-2 text-sm font-semibold text-brand-700 hover:bg-zinc-100 focus-visible:outline-2 focus-visible:outline-brand-600 dark:text-brand-400 dark:hover:bg-zinc-800"
                >
                  <ExternalLink aria-hidden="true" size={16} />
                  {S.NEW_PARTY[kind]} <span className="text-xs font-normal text-zinc-500">{S.IN_NEW_TAB}</span>
                </a>
              )}
            </div>
          )}
        </PickerPanel>
      ) : null}
    </div>
  );
}

function PartyRow({ party }: { party: PickerParty }) {
  const contact = partyContact(party);
  const balance = finiteOrNull(party.balance);
  return (
    <>
      <InitialsTile name={party.name} />
      <span className="grid min-w-0 flex-1">
        <span className="truncate font-medium">{party.name}</span>
        {contact !== '' ? (
          <span dir="auto" className="truncate text-xs text-zinc-500 dark:text-zinc-400">
            {contact}
          </span>
        ) : null}
      </span>
      {balance !== null ? (
        <span dir="ltr" className="shrink-0 text-xs tabular-nums text-zinc-600 dark:text-zinc-300">
          {formatMoney(balance)}
        </span>
      ) : null}
    </>
  );
}
