/** `/v1/companies/<encoded id>`: the base of every company resource. */
export function companyBase(companyId: string): string {
  return `/v1/companies/${encodeURIComponent(companyId)}`;
}

/** The company base path, a slash and the resource path (`invoices`, `settings/print`, …). */
export function companyPath(companyId: string, path: string): string {
  const resource = path.replace(/^\/+/, '');
  return resource === '' ? companyBase(companyId) : `${companyBase(companyId)}/${resource}`;
}
