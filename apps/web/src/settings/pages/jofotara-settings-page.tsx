// "ربط JoFotara": the company's link to the national e-invoicing system. The
// secret key is write-only: typed, sent once, cleared from the form, never
// shown, never cached; browsers' password managers are told to leave it alone.
import { Eye, EyeOff, Save } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useCompany } from '@/core/company/company-context';
import { fieldError } from '@/core/feedback/field-error';
import { LoadErrorState } from '@/core/feedback/load-error-state';
import { toast } from '@/core/feedback/toast-store';
import { WriteErrorBox } from '@/core/feedback/write-error-box';
import { Button, Chip, KV, NoPermission, Section, Skeleton } from '@/core/kit';
import { ammanDateTime } from '@/lib/dates';
import { ApiError } from '@/lib/api/api-error';
import { ChoiceGroup, CONTROL, Field, border } from '@/core/kit/form';
import {
  linkDirty,
  linkFormOf,
  linkStatusText,
  needsNewSecret,
  secretPlaceholder,
  secretStateText,
  type LinkForm,
  type LinkState,
  useJofotaraState,
  useSaveJofotara,
  JOFOTARA_TEXTS as S,
} from '@/sales/jofotara';

// Attributes that keep password managers from offering to store or fill the key.
const NO_PASSWORD_MANAGER = {
  autoComplete: 'new-password',
  'data-1p-ignore': 'true',
  'data-lpignore': 'true',
  'data-bwignore': 'true',
  'data-form-type': 'other',
} as const;

function StatusCard({ state }: { state: LinkState }) {
  const status = linkStatusText(state);
  return (
    <Section title={S.STATUS_TITLE}>
      <div className="grid gap-3 text-sm">
        <p>
          <Chip tone={state.linked ? 'success' : state.status_available ? 'warning' : 'neutral'}>{status}</Chip>
        </p>
        {!state.status_available ? <p className="text-zinc-600 dark:text-zinc-400">{S.STATUS_UNAVAILABLE_TEXT}</p> : null}
        <KV
          items={[
            [S.CLIENT_ID, state.client_id ? <bdi dir="ltr">{state.client_id}</bdi> : null],
            [S.SECRET_STATE, secretStateText(state)],
            [S.LAST_UPDATE, state.updated_at ? <bdi dir="ltr">{ammanDateTime(state.updated_at)}</bdi> : null],
          ]}
        />
        <p className="text-xs text-zinc-500 dark:text-zinc-400">{S.SAVE_SENDS_NOTHING}</p>
      </div>
    </Section>
  );
}

function LinkSettingsForm({ state }: { state: LinkState }) {
  const save = useSaveJofotara();
  const [form, setForm] = useState<LinkForm>(() => linkFormOf(state));
  const [shown, setShown] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const [saving, setSaving] = useState(false);
  const dirty = linkDirty(form, state);
  const envNeedsSecret = needsNewSecret(form, state);
  const update = (patch: Partial<LinkForm>) => setForm((f) => ({ ...f, ...patch }));
  // Showing works on typed text only: with nothing typed there is nothing to show.
  useEffect(() => {
    if (form.secret === '') setShown(false);
  }, [form.secret]);
  const err = (name: string) => (error instanceof ApiError ? fieldError(error, name) : undefined);

  const submit = async () => {
    if (!dirty || envNeedsSecret || saving) return;
    setSaving(true);
    setError(null);
    try {
      const next = await save(form);
      setForm(linkFormOf(next));
      setShown(false);
      toast.success(S.SAVED);
    } catch (e) {
      setError(e);
    } finally {
      setSaving(false);
    }
  };

  return (
    <form
      autoComplete="off"
      onSubmit={(e) => {
        e.preventDefault();
        void submit();
      }}
      className="grid gap-6"
    >
      <Section title={S.HOW_TITLE}>
        <p className="text-sm text-zinc-700 dark:text-zinc-300">{S.HOW_TEXT}</p>
      </Section>
      <Section title={S.ENVIRONMENT}>
        <div className="grid gap-4 md:grid-cols-2">
          <div className="md:col-span-2">
            <ChoiceGroup
              label={S.ENVIRONMENT}
              hideLabel
              value={form.environment}
              onChange={(environment) => update({ environment })}
              choices={[
                { value: 'testing', label: S.ENV_TESTING },
                { value: 'production', label: S.ENV_PRODUCTION },
              ]}
            />
            <p className="mt-1.5 text-xs text-zinc-500 dark:text-zinc-400">{S.ENV_HINT}</p>
          </div>
          <Field label={S.CLIENT_ID} error={err('client_id')}>
            {({ id, describedBy, invalid }) => (
              <input
                id={id}
                dir="ltr"
                value={form.clientId}
                autoComplete="off"
                spellCheck={false}
                aria-describedby={describedBy}
                aria-invalid={invalid || undefined}
                onChange={(e) => update({ clientId: e.target.value })}
                className={`${CONTROL} ${border(invalid)}`}
              />
            )}
          </Field>
          <Field
            label={S.SECRET_KEY}
            hint={envNeedsSecret ? undefined : S.SECRET_NEVER_SHOWN}
            error={envNeedsSecret ? S.ENV_CHANGED_NEEDS_SECRET : err('secret_key')}
          >
            {({ id, describedBy, invalid }) => (
              <div className="flex gap-1">
                <input
                  id={id}
                  dir={form.secret === '' ? undefined : 'ltr'}
                  type={shown && form.secret !== '' ? 'text' : 'password'}
                  value={form.secret}
                  placeholder={envNeedsSecret ? S.SECRET_PLACEHOLDER_NONE : secretPlaceholder(state)}
                  spellCheck={false}
                  autoCapitalize="off"
                  aria-describedby={describedBy}
                  aria-invalid={invalid || undefined}
                  onChange={(e) => update({ secret: e.target.value })}
                  className={`${CONTROL} ${border(invalid)} ${form.secret === '' ? '' : 'font-mono'}`}
                  {...NO_PASSWORD_MANAGER}
                />
                <Button
                  variant="outline"
                  icon={shown ? EyeOff : Eye}
                  label={shown ? S.SECRET_HIDE : S.SECRET_SHOW}
                  aria-pressed={shown}
                  disabled={form.secret === ''}
                  onClick={() => setShown((s) => !s)}
                />
              </div>
            )}
          </Field>
          <Field label={S.INCOME_SEQUENCE} error={err('income_source_sequence')}>
            {({ id, describedBy, invalid }) => (
              <input
                id={id}
                dir="ltr"
                inputMode="numeric"
                value={form.incomeSequence}
                autoComplete="off"
                aria-describedby={describedBy}
                aria-invalid={invalid || undefined}
                onChange={(e) => update({ incomeSequence: e.target.value })}
                className={`${CONTROL} ${border(invalid)}`}
              />
            )}
          </Field>
        </div>
        <div className="mt-4 grid gap-3">
          {error ? <WriteErrorBox error={error} /> : null}
          <div className="flex flex-wrap items-center gap-3">
            <Button type="submit" variant="primary" icon={Save} busy={saving} disabled={!dirty || envNeedsSecret}>
              {S.SAVE}
            </Button>
            {dirty ? <span className="text-xs text-amber-700 dark:text-amber-400">{S.UNSAVED}</span> : null}
          </div>
        </div>
      </Section>
      <StatusCard state={state} />
    </form>
  );
}

function LinkSettings() {
  const { state, error, refetch, isFetching } = useJofotaraState();
  if (!state) {
    if (error) return <LoadErrorState error={error} onRetry={() => void refetch()} retrying={isFetching} />;
    return <Skeleton className="h-64 w-full rounded-xl" />;
  }
  return <LinkSettingsForm state={state} />;
}

export function JoFotaraSettingsPage() {
  const { can } = useCompany();
  if (!can('settings.jofotara')) return <NoPermission title={S.SETTINGS_NO_RIGHT_TITLE} text={S.SETTINGS_NO_RIGHT_TEXT} />;
  return <LinkSettings />;
}
