// `invoices/:id/credit-note`: the invoice and its credit room are read first;
// a credit note, an unposted invoice or one fully credited is refused with
// its reason.
import { FileText } from 'lucide-react';
import { useMemo } from 'react';
import { useParams } from 'react-router';
import { ButtonLink, DetailState, Skeleton } from '@/core/kit';
import { LoadErrorState } from '@/core/feedback/load-error-state';
import { useCreditRoom } from '@/sales/credit-notes/api/credit-note-room';
import { CreditNoteForm } from '@/sales/credit-notes/credit-note-form';
import { creditRefusal } from '@/sales/credit-notes/logic/credit-room';
import * as S from '@/sales/credit-notes/strings';
import { Notice } from '@/sales/form/components/form-notices';
import * as IS from '@/sales/invoices/strings';
import { useInvoice } from '@/sales/invoices/api/invoice';
import { invoiceDisplay } from '@/sales/invoices/logic/invoice-display';
import { ammanToday } from '@/lib/dates';

export function CreditNoteFormPage() {
  const { id } = useParams();
  const query = useInvoice(id ?? null);
  const record = query.record;
  const posted = useMemo(() => (record ? invoiceDisplay(record, ammanToday()).posted : false), [record]);
  const early = record ? creditRefusal(record, posted, null) : null;
  const roomQuery = useCreditRoom(id ?? null, record !== null && early === null);
  const refusal = record ? creditRefusal(record, posted, roomQuery.room) : null;
  return (
    <div data-page="CreditNoteFormPage">
      <DetailState query={query} title={IS.INVOICE_TITLE} backTo="/invoices" backLabel={IS.ALL_INVOICES}>
        {() => {
          if (!record) return null;
          if (refusal) {
            return (
              <div className="grid max-w-2xl gap-4 p-4 md:p-6">
                <h1 className="text-xl font-bold">{S.REFUSED_TITLE}</h1>
                <Notice tone="warning" role="alert">
                  {refusal}
                </Notice>
                <div>
                  <ButtonLink to={`/invoices/${encodeURIComponent(record.id)}`} icon={FileText}>
                    {S.BACK_TO_INVOICE}
                  </ButtonLink>
                </div>
              </div>
            );
          }
          if (roomQuery.error && !roomQuery.room) {
            return <LoadErrorState error={roomQuery.error} onRetry={() => void roomQuery.refetch()} retrying={roomQuery.isFetching} />;
          }
          if (!roomQuery.room) return <Skeleton className="m-6 h-64" />;
          return <CreditNoteForm key={record.id} invoice={record} room={roomQuery.room} />;
        }}
      </DetailState>
    </div>
  );
}
