import { isUuid } from './uuid';

/**
 * The handle of a public company profile path: `/c/<segment>` alone (a
 * trailing slash allowed) whose segment is not a company id. Null otherwise.
 */
export function publicProfileHandle(pathname: string): string | null {
  const match = /^\/c\/([^/]+)\/?$/.exec(pathname);
  if (!match) return null;
  const segment = match[1]!;
  return isUuid(segment) ? null : segment;
}
