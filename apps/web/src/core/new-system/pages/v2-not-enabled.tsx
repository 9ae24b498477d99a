// The company is not on this system. An owner who may switch sees what the
// switch does and can make it (once, for good); everyone else learns why not.
// The status is read again every 30 s, and a company that became enabled
// opens at once.
import { useQueryClient } from '@tanstack/react-query';
import { ArrowLeftRight, RefreshCw } from 'lucide-react';
import { useEffect, useId, useState } from 'react';
import { toast } from '@/core/feedback/toast-store';
import { ApiError, errorText } from '@/lib/api/api-error';
import { apiKeys } from '@/lib/api/query-keys';
import { clearV2Lock, openV2Grace } from '@/lib/api/v2-lock';
import { OpenCurrentSystemButton, GateFrame, OUTLINE_BUTTON, PRIMARY_BUTTON, SignOutButton, SupportLink } from '../gate-kit';
import { blockersOf, useV2Status } from '../api/v2-status';
import { useV2Switch } from '../api/v2-switch';
import { newSystemKeys } from '../api/query-keys';
import { NOT_ENABLED } from '../strings';
import { useGateCompany } from '../use-gate-company';

/** A failed switch that only support can finish. */
export function needsSupport(error: unknown): boolean {
  return error instanceof ApiError && (error.code === 'v2_optin_unavailable' || (error.reason ?? '').startsWith('snapshot_'));
}

function ConfirmSwitch(props: { busy: boolean; onConfirm: () => void; onCancel: () => void }) {
  const [ticked, setTicked] = useState(false);
  const ids = useId();
  return (
    <div className="fixed inset-0 z-50 grid place-items-center bg-black/40 p-4">
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby={`${ids}-title`}
        className="grid w-full max-w-md gap-4 rounded-2xl bg-white p-6 shadow-xl dark:bg-zinc-900"
      >
        <h2 id={`${ids}-title`} className="text-lg font-bold">
          {NOT_ENABLED.confirmTitle}
        </h2>
        <label className="flex items-start gap-2 text-sm">
          <input type="checkbox" checked={ticked} onChange={(e) => setTicked(e.target.checked)} className="mt-1" />
          {NOT_ENABLED.confirmTick}
        </label>
        <div className="flex flex-wrap gap-2">
          <button
            type="button"
            className={PRIMARY_BUTTON}
            disabled={!ticked || props.busy}
            aria-busy={props.busy || undefined}
            onClick={props.onConfirm}
          >
            {NOT_ENABLED.confirm}
          </button>
          <button type="button" className={OUTLINE_BUTTON} onClick={props.onCancel} disabled={props.busy}>
            {NOT_ENABLED.cancel}
          </button>
        </div>
      </div>
    </div>
  );
}

export function V2NotEnabled() {
  const { company, canSwitchHint } = useGateCompany();
  const companyId = company?.id ?? '';
  const queryClient = useQueryClient();
  const status = useV2Status(companyId);
  const switching = useV2Switch(companyId);
  const [confirming, setConfirming] = useState(false);
  const [supportNeeded, setSupportNeeded] = useState(false);

  const enabledNow = status.data?.enabled === true;
  useEffect(() => {
    if (!enabledNow || companyId === '') return;
    clearV2Lock(companyId);
    void queryClient.refetchQueries({ queryKey: apiKeys.me });
  }, [enabledNow, companyId, queryClient]);

  if (!company) return null;

  const canSwitch = status.data?.can_switch === true || canSwitchHint;
  const blockers = blockersOf(status.data);
  const role = status.data?.viewer_role ?? company.role;
  const isOwner = role === 'owner' || role === 'super_admin';

  function confirmSwitch() {
    if (switching.isPending) return;
    switching.mutate(undefined, {
      onSuccess: () => {
        openV2Grace();
        clearV2Lock(companyId);
        setConfirming(false);
        void queryClient.refetchQueries({ queryKey: apiKeys.me });
        void queryClient.refetchQueries({ queryKey: newSystemKeys.status(companyId) });
        toast.success(NOT_ENABLED.switched);
      },
      onError: (error) => {
        setConfirming(false);
        if (error instanceof ApiError && error.reason === 'blocked') {
          void status.refetch();
        } else if (needsSupport(error)) {
          setSupportNeeded(true);
        } else {
          toast.error(errorText(error));
        }
      },
    });
  }

  const leave = (
    <div className="flex flex-wrap gap-2 border-t border-zinc-200 pt-4 dark:border-zinc-700">
      <OpenCurrentSystemButton />
      <SignOutButton />
    </div>
  );

  if (!canSwitch) {
    return (
      <GateFrame page="V2NotEnabled" title={NOT_ENABLED.currentTitle}>
        <p className="text-sm text-zinc-600 dark:text-zinc-300">
          {isOwner && status.data?.self_switch_open !== true ? NOT_ENABLED.notOpenYet : NOT_ENABLED.ownerOnly}
        </p>
        <div>
          <button
            type="button"
            className={OUTLINE_BUTTON}
            disabled={status.isFetching}
            aria-busy={status.isFetching || undefined}
            onClick={() => {
              void status.refetch();
              void queryClient.refetchQueries({ queryKey: apiKeys.me });
            }}
          >
            <RefreshCw aria-hidden="true" size={16} />
            {NOT_ENABLED.checkAgain}
          </button>
        </div>
        {leave}
      </GateFrame>
    );
  }

  return (
    <GateFrame page="V2NotEnabled" title={NOT_ENABLED.switchTitle}>
      <div className="grid gap-2 text-sm text-zinc-700 dark:text-zinc-200">
        <p>{NOT_ENABLED.switchLead}</p>
        <ul className="grid list-disc gap-1 ps-5">
          {NOT_ENABLED.switchPoints.map((point) => (
            <li key={point}>{point}</li>
          ))}
        </ul>
      </div>
      {blockers.length > 0 ? (
        <div
          role="alert"
          className="grid gap-2 rounded-lg border border-amber-300 bg-amber-50 p-3 text-sm dark:border-amber-500/40 dark:bg-amber-400/10"
        >
          <p className="font-semibold">{NOT_ENABLED.blockersTitle}</p>
          <ul className="grid list-disc gap-1 ps-5">
            {blockers.map((b, i) => (
              <li key={`${b.code}-${i}`}>{b.message_ar}</li>
            ))}
          </ul>
        </div>
      ) : null}
      {supportNeeded ? (
        <div
          role="alert"
          className="grid gap-2 rounded-lg border border-red-300 bg-red-50 p-3 text-sm dark:border-red-500/40 dark:bg-red-500/10"
        >
          <p>{NOT_ENABLED.supportNeeded}</p>
          <div>
            <SupportLink />
          </div>
        </div>
      ) : null}
      <div className="flex flex-wrap gap-2">
        <button type="button" className={PRIMARY_BUTTON} disabled={blockers.length > 0} onClick={() => setConfirming(true)}>
          <ArrowLeftRight aria-hidden="true" size={16} />
          {NOT_ENABLED.switchNow}
        </button>
        <button
          type="button"
          className={OUTLINE_BUTTON}
          disabled={status.isFetching}
          aria-busy={status.isFetching || undefined}
          onClick={() => void status.refetch()}
        >
          <RefreshCw aria-hidden="true" size={16} />
          {NOT_ENABLED.refresh}
        </button>
      </div>
      {leave}
      {confirming ? <ConfirmSwitch busy={switching.isPending} onConfirm={confirmSwitch} onCancel={() => setConfirming(false)} /> : null}
    </GateFrame>
  );
}
