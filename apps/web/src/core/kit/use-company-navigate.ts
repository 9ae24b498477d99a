import { useCallback } from 'react';
import { useNavigate, useParams } from 'react-router';
import { companyHref } from '@/core/routing/company-href';

/** Navigates to a company-relative path in the company of the current URL. */
export function useCompanyNavigate(): (path: string) => void {
  const navigate = useNavigate();
  const { companyId } = useParams();
  return useCallback((path: string) => void navigate(companyHref(path, companyId)), [navigate, companyId]);
}
