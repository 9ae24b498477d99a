import { useCallback } from 'react';
import { useNavigate, useParams, type NavigateOptions } from 'react-router';
import { companyHref } from './company-href';

/**
 * Navigates to a company-relative path in the company of the current URL,
 * prefixed as links are; a number moves back or forward in history.
 */
export function useCompanyNavigate(): (to: string | number, options?: NavigateOptions) => void {
  const navigate = useNavigate();
  const { companyId } = useParams();
  return useCallback(
    (to: string | number, options?: NavigateOptions) => {
      if (typeof to === 'number') void navigate(to);
      else void navigate(companyHref(to, companyId), options);
    },
    [navigate, companyId],
  );
}
