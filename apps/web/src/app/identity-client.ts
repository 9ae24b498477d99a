// Creates the identity-session client at the time boot schedules it. The
// identity library itself is loaded only then (or on first need), so it stays
// out of the entry module.
import { ensureIdentityClient } from '@/core/auth/identity-session';

export async function loadIdentityClient(): Promise<void> {
  await ensureIdentityClient();
}
