// Links inside a company are written company-relative ("/invoices/new"); these
// helpers put the company back in front and take it off again.

const COMPANY_PREFIX = /^\/c\/[^/?#]+/;

/**
 * `/c/<company id>` + `path` for a path that starts with "/" and not with
 * "/c/" or "/signin"; anything else unchanged (also without a company).
 */
export function companyHref(path: string, companyId: string | null | undefined): string {
  if (!companyId || !path.startsWith('/')) return path;
  if (path.startsWith('/c/') || path.startsWith('/signin')) return path;
  return `/c/${encodeURIComponent(companyId)}${path}`;
}

/** The path without its `/c/<id>` prefix; "/" when nothing is left. */
export function companyRelativePath(pathname: string): string {
  const match = COMPANY_PREFIX.exec(pathname);
  if (!match) return pathname === '' ? '/' : pathname;
  const rest = pathname.slice(match[0].length);
  return rest === '' ? '/' : rest;
}
