// Owners and admins of a company still named "شركتي" name it before anything
// else: the rest of the app is inert behind this dialog.
import { Building2 } from 'lucide-react';
import { useId, useRef, useState, type FormEvent } from 'react';
import { useAuth } from '@/core/auth/auth-provider';
import { useCompany } from '@/core/company/company-context';
import { notify } from '@/core/feedback/notify';
import { WriteErrorBox } from '@/core/feedback/write-error-box';
import { Button } from '@/core/kit';
import { useCompanyMutation } from '@/core/api/use-company-mutation';
import { useFocusTrap } from './focus-trap';
import { BUSINESS_TYPES, companyDisplayName, GOVERNORATES, OTHER_CITY, profileGatePayload, type ProfileGateErrors } from './shell-rules';
import { PROFILE_GATE_AR as T } from './strings';

const FIELD =
  'h-10 w-full rounded-lg border border-zinc-300 bg-white px-3 text-sm focus-visible:outline-2 focus-visible:outline-offset-1 focus-visible:outline-brand-600 aria-[invalid=true]:border-red-500 dark:border-zinc-700 dark:bg-zinc-950';

export function ProfileGate() {
  const { company } = useCompany();
  const auth = useAuth();
  const panel = useRef<HTMLFormElement | null>(null);
  const titleId = useId();
  const shown = companyDisplayName(company).replace(/\s+/g, ' ').trim();
  const [name, setName] = useState(shown === 'شركتي' || shown === 'My Company' ? '' : shown);
  const [businessType, setBusinessType] = useState('');
  const askCity = !(typeof company.city === 'string' && company.city.trim() !== '');
  const [city, setCity] = useState('');
  const [errors, setErrors] = useState<ProfileGateErrors>({});
  const save = useCompanyMutation<unknown, Record<string, string>>('settings/company', {
    method: 'PATCH',
    invalidates: ['me', 'settings', 'invoice-form'],
  });
  useFocusTrap(panel, true);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (save.isPending) return;
    const result = profileGatePayload(
      company,
      { name, businessType, city: askCity ? city : null },
      { nameError: T.nameError, typeError: T.typeError },
    );
    if (!result.ok) {
      setErrors(result.errors);
      return;
    }
    setErrors({});
    try {
      await save.mutateAsync(result.body);
      notify.saved(T.saved);
    } catch {
      // The error box below shows why.
    }
  };

  return (
    <div className="fixed inset-0 z-[60] grid place-items-center overflow-y-auto bg-zinc-950/50 p-4 backdrop-blur-sm">
      <form
        ref={panel}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        noValidate
        onSubmit={(e) => void submit(e)}
        className="grid w-full max-w-md gap-4 rounded-2xl border border-zinc-200 bg-white p-6 shadow-xl dark:border-zinc-800 dark:bg-zinc-900"
      >
        <div className="flex items-start gap-3">
          <span className="grid size-10 shrink-0 place-items-center rounded-xl bg-brand-50 text-brand-700 dark:bg-brand-500/15 dark:text-brand-300">
            <Building2 aria-hidden="true" size={20} />
          </span>
          <div className="grid gap-1">
            <h2 id={titleId} className="text-lg font-bold">
              {T.title}
            </h2>
            <p className="text-sm text-zinc-600 dark:text-zinc-400">{T.text}</p>
          </div>
        </div>

        <div className="grid gap-1.5 text-sm font-medium">
          <label htmlFor={`${titleId}-name-field`}>{T.name}</label>
          <input
            id={`${titleId}-name-field`}
            className={FIELD}
            value={name}
            maxLength={200}
            autoComplete="organization"
            aria-invalid={errors.name ? true : undefined}
            aria-describedby={errors.name ? `${titleId}-name` : undefined}
            onChange={(e) => setName(e.target.value)}
          />
          {errors.name ? (
            <span id={`${titleId}-name`} className="text-xs font-normal text-red-600 dark:text-red-400">
              {errors.name}
            </span>
          ) : null}
        </div>

        <div className="grid gap-1.5 text-sm font-medium">
          <label htmlFor={`${titleId}-type-field`}>{T.businessType}</label>
          <select
            id={`${titleId}-type-field`}
            className={FIELD}
            value={businessType}
            aria-invalid={errors.businessType ? true : undefined}
            aria-describedby={errors.businessType ? `${titleId}-type` : undefined}
            onChange={(e) => setBusinessType(e.target.value)}
          >
            <option value="">{T.choose}</option>
            {BUSINESS_TYPES.map((type) => (
              <option key={type} value={type}>
                {T.types[type]}
              </option>
            ))}
          </select>
          {errors.businessType ? (
            <span id={`${titleId}-type`} className="text-xs font-normal text-red-600 dark:text-red-400">
              {errors.businessType}
            </span>
          ) : null}
        </div>

        {askCity ? (
          <label className="grid gap-1.5 text-sm font-medium">
            {T.city}
            <select className={FIELD} value={city} onChange={(e) => setCity(e.target.value)}>
              <option value="">{T.choose}</option>
              {[...GOVERNORATES, OTHER_CITY].map((g) => (
                <option key={g} value={g}>
                  {g}
                </option>
              ))}
            </select>
          </label>
        ) : null}

        {save.error ? <WriteErrorBox error={save.error} /> : null}

        <div className="flex flex-wrap items-center justify-between gap-3">
          <Button type="submit" size="lg" busy={save.isPending}>
            {T.save}
          </Button>
          <button
            type="button"
            onClick={() => void auth.signOut()}
            className="text-sm text-zinc-600 underline underline-offset-4 hover:text-zinc-950 dark:text-zinc-400 dark:hover:text-white"
          >
            {T.signOut}
          </button>
        </div>
      </form>
    </div>
  );
}
