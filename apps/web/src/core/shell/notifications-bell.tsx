import { Bell } from 'lucide-react';
import { AppLink } from '@/core/routing/app-link';
import { unreadCount, useUnreadNotifications } from './api/notifications';
import { BELL_AR } from './strings';
import { ICON_BUTTON } from './styles';

export function NotificationsBell() {
  const query = useUnreadNotifications();
  const count = query.isError ? 0 : unreadCount(query.data);
  return (
    <AppLink
      to="/settings/notifications"
      aria-label={count > 0 ? BELL_AR.unread(count) : BELL_AR.label}
      title={count > 0 ? BELL_AR.unread(count) : BELL_AR.label}
      className={`${ICON_BUTTON} relative`}
    >
      <Bell aria-hidden="true" size={18} />
      {count > 0 ? (
        <span
          aria-hidden="true"
          data-unread-dot
          className="absolute end-1.5 top-1.5 size-2 rounded-full bg-red-600 ring-2 ring-white dark:ring-zinc-900"
        />
      ) : null}
    </AppLink>
  );
}
