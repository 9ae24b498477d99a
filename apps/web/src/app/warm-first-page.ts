// Which page module to start before the first render, so it downloads while
// boot waits for the host.
import { publicProfileHandle } from '@/core/routing/public-profile';

export type FirstPageWarm = { kind: 'none' } | { kind: 'signin' } | { kind: 'path'; path: string };

const NOT_WARMED = ['/view/', '/register', '/invite', '/forgot-password', '/auth/'];

export function firstPageToWarm(pathname: string, search: string, sessionHeld: boolean): FirstPageWarm {
  if (NOT_WARMED.some((prefix) => pathname.startsWith(prefix))) return { kind: 'none' };
  if (publicProfileHandle(pathname) !== null) return { kind: 'none' };
  if (pathname.startsWith('/signin') || !sessionHeld) return { kind: 'signin' };
  if (pathname.startsWith('/c/')) return { kind: 'path', path: pathname + search };
  // Outside a company the catch-all will add one; "_" stands for it.
  const path = pathname === '/' ? '/dashboard' : pathname;
  return { kind: 'path', path: `/c/_${path}${search}` };
}
