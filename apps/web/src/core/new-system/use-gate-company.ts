// The company of the URL as the gate screens see it, with its gate.
import { useParams } from 'react-router';
import { useAccount } from '@/core/session/account';
import type { MeCompany } from '@/core/api/me';
import { useV2Lock } from '@/core/api/use-v2-lock';
import { companyGate, type Gate } from './gate';

export interface GateCompanyView {
  readonly company: MeCompany | null;
  readonly gate: Gate | null;
  /** The can-switch hint: the lock's flag when a lock exists, else `v2.can_switch`. */
  readonly canSwitchHint: boolean;
}

export function useGateCompany(): GateCompanyView {
  const { companyId = '' } = useParams();
  const account = useAccount();
  const wanted = companyId.toLowerCase();
  const company = account?.companies.find((c) => c.id.toLowerCase() === wanted) ?? null;
  const lock = useV2Lock(company?.id);
  const gate = company ? companyGate(company, lock) : null;
  return { company, gate, canSwitchHint: gate?.kind === 'not_enabled' ? gate.canSwitch : false };
}
