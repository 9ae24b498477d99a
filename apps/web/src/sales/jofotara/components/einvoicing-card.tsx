// "الفوترة الإلكترونية": the document's e-invoicing state and what can be
// done about it now.
import { FileMinus, RefreshCw, Wrench } from 'lucide-react';
import { Button, ButtonLink, Section } from '@/core/kit';
import type { InvoiceDisplay } from '@/sales/invoices/logic/invoice-display';
import type { InvoiceRecord } from '@/sales/invoices/api/invoice-record';
import { rejectionParts } from '../logic/submission-problem';
import * as S from '../strings';
import { QrImage } from './qr-image';

export interface EinvoicingCardProps {
  record: InvoiceRecord;
  state: InvoiceDisplay;
  linked: boolean | null;
  /** "إعادة الإرسال للفوترة", when offered. */
  resend?: { disabled: boolean; busy: boolean; onResend: () => void } | null;
  creditNoteHref?: string | null;
  fixHref?: string | null;
}

/** The stored rejection as a sentence: its reasons, then its note; the default when it has none. */
export function storedRejection(error: string | null): string {
  if (!error) return S.CARD_REJECTED_DEFAULT;
  const { reasons, warning } = rejectionParts(error);
  if (reasons.length === 0) return warning ?? S.CARD_REJECTED_DEFAULT;
  const text = reasons.join('، ') + (warning ? ` — ${warning}` : '');
  return /[.!؟]$/.test(text) ? text : `${text}.`;
}

// What an unlinked company's document is, then only the actions its page offers (those the back end lists).
function unlinkedText(record: InvoiceRecord, state: InvoiceDisplay): string {
  const edit = record.actions?.has('edit') === true;
  const credit = record.actions?.has('credit') === true;
  if (state.isCreditNote) return S.CARD_UNLINKED_NOTE + (edit ? S.CARD_UNLINKED_EDIT_NOTE : '');
  const offer =
    edit && credit ? S.CARD_UNLINKED_EDIT_AND_CREDIT : edit ? S.CARD_UNLINKED_EDIT_INVOICE : credit ? S.CARD_UNLINKED_CREDIT : '';
  return S.CARD_UNLINKED_INVOICE + offer;
}

/** The card's text for a document. */
export function einvoicingText(record: InvoiceRecord, state: InvoiceDisplay, linked: boolean | null): string {
  if (linked === false) return S.CARD_UNLINKED_BEFORE + unlinkedText(record, state);
  if (state.einv === 'rejected') return storedRejection(record.jofotara.error) + S.CARD_REJECTED_TAIL;
  if (state.doc === 'draft' || state.doc === 'draft_numbered') return S.CARD_DRAFT + (linked === true ? S.CARD_DRAFT_LINKED : '');
  if (record.jofotara.status === 'approved') return S.CARD_ACCEPTED;
  if (record.jofotara.status === 'submitted') return S.CARD_PENDING;
  return state.doc === 'cancelled' ? S.CARD_CANCELLED : S.CARD_NOT_SENT;
}

export function EinvoicingCard({ record, state, linked, resend, creditNoteHref, fixHref }: EinvoicingCardProps) {
  const text = einvoicingText(record, state, linked);
  const accepted = state.einv === 'accepted';
  return (
    <Section title={S.CARD_TITLE}>
      <div data-einv-card={state.einv ?? 'none'} className="flex flex-wrap items-start gap-4">
        <div className="grid min-w-0 flex-1 gap-3 text-sm">
          <p>{text}</p>
          <div className="flex flex-wrap gap-2">
            {accepted && creditNoteHref ? (
              <ButtonLink to={creditNoteHref} size="sm" icon={FileMinus}>
                {S.CARD_CREDIT_NOTE}
              </ButtonLink>
            ) : null}
            {state.einv === 'rejected' && fixHref ? (
              <ButtonLink to={fixHref} size="sm" variant="primary" icon={Wrench}>
                {S.CARD_FIX_RESEND}
              </ButtonLink>
            ) : null}
            {resend ? (
              <Button
                size="sm"
                icon={RefreshCw}
                disabled={resend.disabled}
                busy={resend.busy}
                onClick={resend.onResend}
                data-action="resend_einvoice"
              >
                {S.CARD_RESEND}
              </Button>
            ) : null}
          </div>
        </div>
        {accepted && record.qr_code_url ? <QrImage value={record.qr_code_url} alt={S.QR_ALT} /> : null}
      </div>
    </Section>
  );
}
