// GET notifications: the bell's unread rows.
import { useCompanyQuery } from '@/core/api/use-company-query';

export interface NotificationRow {
  id: string;
  title: string;
  is_read: boolean;
  [field: string]: unknown;
}

export const UNREAD_QUERY = { unread: 'true', limit: 20 } as const;

export function useUnreadNotifications() {
  return useCompanyQuery<{ data?: NotificationRow[] }>('notifications', 'notifications', UNREAD_QUERY, {
    staleTime: 60_000,
  });
}

/** Rows not yet read; a failed or missing answer counts none. */
export function unreadCount(answer: { data?: unknown } | undefined): number {
  const rows = Array.isArray(answer?.data) ? answer.data : [];
  return rows.filter((row) => row && (row as NotificationRow).is_read !== true).length;
}
