// New invoice or debit note (`invoices/new`, `?customer=` and `?type=debit_note`),
// and the edit of an existing one (`invoices/:id/edit`) when the back end allows it.
import { FileMinus, FileText } from 'lucide-react';
import { useMemo } from 'react';
import { useParams, useSearchParams } from 'react-router';
import { ButtonLink, DetailState } from '@/core/kit';
import { newId } from '@/lib/api/client-id';
import { DocumentForm, type ExistingDocument } from '@/sales/form/document-form';
import { formFromInvoice } from '@/sales/form/logic/form-state';
import * as S from '@/sales/form/strings';
import { useInvoice } from '@/sales/invoices/api/invoice';
import { invoiceDisplay } from '@/sales/invoices/logic/invoice-display';
import type { InvoiceRecord } from '@/sales/invoices/api/invoice-record';
import { ammanToday } from '@/lib/dates';
import { Notice } from '@/sales/form/components/form-notices';

/** Why an invoice cannot be edited now. */
export function notEditableReason(record: InvoiceRecord): string {
  const accepted = record.jofotara.status === 'approved' || record.jofotara.status === 'submitted';
  if (accepted) return S.NOT_EDITABLE_ACCEPTED;
  if (record.status === 'cancelled' || record.status === 'credited') return S.NOT_EDITABLE_CLOSED;
  return S.NOT_EDITABLE_ROLE;
}

function NotEditable({ record }: { record: InvoiceRecord }) {
  return (
    <div className="grid max-w-2xl gap-4 p-4 md:p-6">
      <h1 className="text-xl font-bold">{S.NOT_EDITABLE}</h1>
      <Notice tone="warning" role="alert">
        {notEditableReason(record)}
      </Notice>
      <div className="flex flex-wrap gap-2">
        <ButtonLink to={`/invoices/${encodeURIComponent(record.id)}`} icon={FileText}>
          {S.TO_INVOICE}
        </ButtonLink>
        {record.can_credit_note ? (
          <ButtonLink to={`/invoices/${encodeURIComponent(record.id)}/credit-note`} icon={FileMinus}>
            {S.TO_CREDIT_NOTE}
          </ButtonLink>
        ) : null}
      </div>
    </div>
  );
}

function EditInvoice({ id }: { id: string }) {
  const query = useInvoice(id);
  const record = query.record;
  const existing = useMemo((): ExistingDocument | null => {
    if (!record) return null;
    const state = invoiceDisplay(record, ammanToday());
    return {
      state: formFromInvoice(record, () => newId()),
      reference: state.ref,
      numberedDraft: state.doc === 'draft_numbered',
      editIssued: state.posted,
      paid: state.paid,
    };
  }, [record]);
  return (
    <DetailState query={query} title={S.NOT_EDITABLE} backTo="/invoices" backLabel={S.ALL_INVOICES}>
      {() =>
        record && existing ? (
          record.can_edit ? (
            <DocumentForm key={record.id} kind="invoice" existing={existing} />
          ) : (
            <NotEditable record={record} />
          )
        ) : null
      }
    </DetailState>
  );
}

export function InvoiceFormPage() {
  const { id } = useParams();
  const [params] = useSearchParams();
  return (
    <div data-page="InvoiceFormPage">
      {id ? (
        <EditInvoice id={id} />
      ) : (
        <DocumentForm
          key={`new-${params.get('customer') ?? ''}-${params.get('type') ?? ''}`}
          kind="invoice"
          presetCustomerId={params.get('customer')}
          presetType={params.get('type') === 'debit_note' ? 'debit_note' : 'standard'}
        />
      )}
    </div>
  );
}
