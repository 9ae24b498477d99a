import { InterimPage } from '@/core/pages/interim-page';

export function CreditNotesList() {
  return <InterimPage page="CreditNotesList" />;
}
