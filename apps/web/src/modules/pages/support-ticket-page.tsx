import { InterimPage } from '@/core/pages/interim-page';

export function SupportTicketPage() {
  return <InterimPage page="SupportTicketPage" />;
}
