import { InterimPage } from '@/core/pages/interim-page';

export function CreditNoteFormPage() {
  return <InterimPage page="CreditNoteFormPage" />;
}
