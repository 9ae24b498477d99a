// The link of the company area: company-relative paths get the company of the
// URL in front, and the target's page module starts loading on pointer enter,
// focus and touch start.
import type { AnchorHTMLAttributes, FocusEvent, PointerEvent, TouchEvent } from 'react';
import { Link, useParams } from 'react-router';
import { companyHref } from './company-href';
import { prefetchPath } from './prefetch';

export type AppLinkProps = Omit<AnchorHTMLAttributes<HTMLAnchorElement>, 'href'> & {
  to: string;
  replace?: boolean;
};

/** The href of a company-relative path in the company of the current URL. */
export function useCompanyHref(path: string): string {
  const { companyId } = useParams();
  return companyHref(path, companyId);
}

export function AppLink({ to, replace, onPointerEnter, onFocus, onTouchStart, ...rest }: AppLinkProps) {
  const href = useCompanyHref(to);
  // Only this app's paths are routes; anything else is a plain link.
  if (!href.startsWith('/')) {
    return <a href={href} onPointerEnter={onPointerEnter} onFocus={onFocus} onTouchStart={onTouchStart} {...rest} />;
  }
  return (
    <Link
      to={href}
      replace={replace}
      onPointerEnter={(e: PointerEvent<HTMLAnchorElement>) => {
        prefetchPath(href);
        onPointerEnter?.(e);
      }}
      onFocus={(e: FocusEvent<HTMLAnchorElement>) => {
        prefetchPath(href);
        onFocus?.(e);
      }}
      onTouchStart={(e: TouchEvent<HTMLAnchorElement>) => {
        prefetchPath(href);
        onTouchStart?.(e);
      }}
      {...rest}
    />
  );
}
