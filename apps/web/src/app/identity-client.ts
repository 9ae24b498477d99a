// Creates the identity-session client at the time boot schedules it. The
// sign-in work fills this in (lazily imported, so the identity library stays
// out of the entry module); there is no client yet, so there is nothing to create.

export async function loadIdentityClient(): Promise<void> {}
