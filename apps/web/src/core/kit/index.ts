// The page kit: what every screen is built from.
export { Button, ButtonLink, type ButtonLinkProps, type ButtonProps } from './button';
export { buttonClass, FOCUS_RING, type ButtonLook, type ButtonSize, type ButtonVariant } from './button-styles';
export { CardRow, type CardRowProps } from './card-row';
export { Chip } from './chip';
export { Crumb, type CrumbItem } from './crumb';
export { DateField, type DateFieldProps } from './date-field';
export { DataTable, opensRow, type Column, type DataTableProps, type RowSelection } from './data-table';
export { DetailState, type DetailQuery, type DetailStateProps } from './detail-state';
export { EmptyState, NoPermission, type EmptyStateProps } from './empty-state';
export { formatCount } from './format';
export { KV, type KVItem } from './kv';
export { ListBody, listState, type ListBodyProps, type ListState } from './list-body';
export {
  documentTitle,
  pageTitleParts,
  subscribePageTitle,
  usePageTitle,
  usePageTitleParts,
  type DocumentTitleInput,
  type PageTitleParts,
} from './page-title';
export { Pager } from './pager';
export { RowMenu, type RowMenuAction, type RowMenuItem, type RowMenuLink } from './row-menu';
export { SearchBox, type SearchBoxProps } from './search-box';
export { Section, type SectionProps } from './section';
export { Skeleton, TableSkeleton } from './skeleton';
export { StatCard, type StatCardProps } from './stat-card';
export { CLEAR_FILTERS, EMPTY_VALUE, NO_RESULTS_HINT, NO_RESULTS_TITLE } from './strings';
export { activeLinkTab, LinkTabs, UTabs, type LinkTab, type UTab } from './tabs';
export { Tick, type TickProps } from './tick';
export type { Tone } from './tone';
export { Toolbar } from './toolbar';
export { Two } from './two';
export { MIN_BUSY_MS, useActionLock, useHeldBusy, type ActionLock } from './use-action-lock';
export { useCompanyNavigate } from '@/core/routing/use-company-navigate';
export { SEARCH_WRITE_DELAY_MS, useSearchParamText } from './use-search-param-text';
