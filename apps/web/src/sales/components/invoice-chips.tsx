// The chips of an invoice's display state: document, e-invoicing (for linked
// companies, or once the document has an outcome) and payment.
import { Chip } from '@/core/kit';
import { invoiceChips, type InvoiceDisplay } from '@/sales/invoices/logic/invoice-display';

export function InvoiceChips(props: { state: InvoiceDisplay; linked: boolean | null; full?: boolean }) {
  const chips = invoiceChips(props.state);
  const showEinv = chips.einv !== null && (props.linked === true || props.state.einv !== 'not_sent');
  return (
    <span className="flex flex-wrap items-center gap-1">
      <Chip tone={chips.doc.tone}>{chips.doc.text}</Chip>
      {showEinv && chips.einv ? (
        <Chip tone={chips.einv.tone} title={chips.einv.full}>
          {props.full ? chips.einv.full : chips.einv.text}
        </Chip>
      ) : null}
      {chips.pay ? <Chip tone={chips.pay.tone}>{chips.pay.text}</Chip> : null}
    </span>
  );
}
