// The JoFotara link settings: the state as read (the secret is never part of
// it), the form, the dirty and environment rules, and the body of a save.
import { textOf } from '@/lib/read';
import { isRecord } from '@/lib/money';
import * as S from '../strings';

export type JoEnvironment = 'testing' | 'production';

export interface LinkState {
  environment: JoEnvironment;
  client_id: string;
  income_source_sequence: string | null;
  has_secret: boolean;
  status_available: boolean;
  linked: boolean;
  updated_at: string | null;
}

/** `GET settings/jofotara/state` (and the answer of a save): only the known fields, never a secret. */
export function readLinkState(answer: unknown): LinkState {
  const a = isRecord(answer) ? answer : {};
  return {
    environment: a.environment === 'production' ? 'production' : 'testing',
    client_id: textOf(a.client_id) ?? '',
    income_source_sequence: textOf(a.income_source_sequence),
    has_secret: a.has_secret === true,
    status_available: a.status_available !== false,
    linked: a.linked === true,
    updated_at: textOf(a.updated_at),
  };
}

export interface LinkForm {
  environment: JoEnvironment;
  clientId: string;
  /** Typed now; emptied after every save. */
  secret: string;
  incomeSequence: string;
}

export function linkFormOf(state: LinkState): LinkForm {
  return { environment: state.environment, clientId: state.client_id, secret: '', incomeSequence: state.income_source_sequence ?? '' };
}

export function linkDirty(form: LinkForm, state: LinkState): boolean {
  return (
    form.environment !== state.environment ||
    form.clientId.trim() !== state.client_id ||
    form.incomeSequence.trim() !== (state.income_source_sequence ?? '') ||
    form.secret.trim() !== ''
  );
}

/** A stored secret belongs to its environment: a new environment needs a new secret. */
export function needsNewSecret(form: LinkForm, state: LinkState): boolean {
  return state.has_secret && form.environment !== state.environment && form.secret.trim() === '';
}

export function secretPlaceholder(state: LinkState): string {
  if (!state.status_available) return S.SECRET_PLACEHOLDER_UNKNOWN;
  return state.has_secret ? S.SECRET_PLACEHOLDER_STORED : S.SECRET_PLACEHOLDER_NONE;
}

export function linkStatusText(state: LinkState): string {
  if (state.linked) return S.STATUS_LINKED;
  if (!state.status_available) return S.STATUS_UNAVAILABLE;
  if (state.client_id !== '' && !state.has_secret) return S.STATUS_NO_SECRET;
  return S.STATUS_UNLINKED;
}

export function secretStateText(state: LinkState): string {
  if (!state.status_available) return S.SECRET_UNKNOWN;
  return state.has_secret ? S.SECRET_STORED : S.SECRET_NOT_STORED;
}

/** `PUT settings/jofotara`: the secret only when one was typed. */
export function linkSaveBody(form: LinkForm): Record<string, unknown> {
  const body: Record<string, unknown> = {
    client_id: form.clientId.trim(),
    environment: form.environment,
    income_source_sequence: form.incomeSequence.trim() === '' ? null : form.incomeSequence.trim(),
  };
  const secret = form.secret.trim();
  if (secret !== '') body.secret_key = secret;
  return body;
}
