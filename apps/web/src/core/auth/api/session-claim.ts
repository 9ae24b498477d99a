// POST /v1/me/session/claim: tells the back end that this sign-in is now the
// user's session, so an older one elsewhere is replaced. Failures are ignored.
//
// Sent with its own fetch rather than through the API client: the client makes
// a request answered `session_replaced` wait for the sign-in in progress, and
// the claim is part of that sign-in, so it would wait for itself; and a failed
// claim must not sign anyone out.
import { config } from '@/lib/core/config';
import { clientHeader } from '@/lib/api/client-header';
import { deviceId, deviceName } from '../device-identity';

export interface SessionClaim {
  device_id: string;
  platform: 'web';
  device_name: string;
}

export function sessionClaim(): SessionClaim {
  return { device_id: deviceId(), platform: 'web', device_name: deviceName() };
}

/** Claims the session of `accessToken`; never rejects. */
export async function claimSession(accessToken: string | null): Promise<void> {
  if (!accessToken) return;
  try {
    const res = await fetch(`${config.apiUrl}/v1/me/session/claim`, {
      method: 'POST',
      headers: {
        Accept: 'application/json, application/problem+json',
        'Content-Type': 'application/json',
        Authorization: `Bearer ${accessToken}`,
        'X-Client': clientHeader(),
      },
      body: JSON.stringify(sessionClaim()),
    });
    if (!res.ok) console.warn(`qalamor: the session claim was answered ${res.status}`);
  } catch (e) {
    console.warn('qalamor: the session claim failed', e);
  }
}
