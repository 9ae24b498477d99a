// The one factory of cache keys for the API hooks. A key starts with the
// resource name and the company id, so a write invalidates exactly the
// resources it names.
import { cleanQuery, type QueryRecord } from './query-string';

export interface PageView {
  include: string;
  page: number;
  pageSize: number;
}

export const apiKeys = {
  /** Prefix of everything one resource of one company holds. */
  resource: (resource: string, companyId: string | null) => [resource, companyId] as const,
  query: (resource: string, companyId: string | null, path: string | null, query?: QueryRecord) =>
    [resource, companyId, path, cleanQuery(query)] as const,
  page: (resource: string, companyId: string | null, path: string, filters: QueryRecord | undefined, view: PageView) =>
    [resource, companyId, path, cleanQuery(filters), view] as const,
  cursor: (resource: string, companyId: string | null, path: string, filters?: QueryRecord) =>
    [resource, companyId, path, cleanQuery(filters)] as const,
  dashboard: (companyId: string | null) => ['dashboard', companyId] as const,
  me: ['me'] as const,
  appConfig: ['app-config'] as const,
};
