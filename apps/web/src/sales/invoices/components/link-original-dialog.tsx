// Linking an unlinked credit note: an issued standard invoice of the same customer.
import { Link2 } from 'lucide-react';
import { useMemo, useState } from 'react';
import { Button, Skeleton } from '@/core/kit';
import { useCompanyQuery } from '@/core/api/use-company-query';
import { Dialog } from '@/sales/components/dialog';
import { Money } from '@/sales/components/money';
import { WriteErrorBox } from '@/core/feedback/write-error-box';
import { readInvoiceRows } from '../api/invoices-list';
import { invoiceDisplay } from '../logic/invoice-display';
import * as S from '../strings';

export function LinkOriginalDialog(props: {
  open: boolean;
  customerId: string | null;
  today: string;
  onClose: () => void;
  onLink: (originalId: string) => Promise<void>;
}) {
  const query = useCompanyQuery<unknown>('invoices', props.open ? 'invoices' : null, {
    type: 'standard',
    customer_id: props.customerId ?? undefined,
    page: 1,
    page_size: 50,
  });
  const choices = useMemo(
    () =>
      readInvoiceRows(query.data)
        .filter((row) => props.customerId === null || row.customer_id === props.customerId)
        .map((row) => ({ id: row.id, state: invoiceDisplay(row, props.today) }))
        .filter((c) => c.id !== '' && c.state.posted),
    [query.data, props.customerId, props.today],
  );
  const [picked, setPicked] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const run = async () => {
    if (!picked) return;
    setBusy(true);
    setError(null);
    try {
      await props.onLink(picked);
    } catch (e) {
      setError(e);
    } finally {
      setBusy(false);
    }
  };
  return (
    <Dialog
      open={props.open}
      title={S.LINK_PICK_TITLE}
      onClose={props.onClose}
      busy={busy}
      footer={
        <>
          <Button variant="outline" disabled={busy} onClick={props.onClose}>
            {S.BACK}
          </Button>
          <Button variant="primary" icon={Link2} disabled={!picked} busy={busy} onClick={() => void run()}>
            {S.LINK_AND_RESEND}
          </Button>
        </>
      }
    >
      <p className="text-zinc-600 dark:text-zinc-400">{S.LINK_PICK_HINT}</p>
      {query.isLoading ? (
        <Skeleton className="h-24 w-full" />
      ) : choices.length === 0 ? (
        <p>{S.LINK_NONE}</p>
      ) : (
        <ul role="radiogroup" aria-label={S.LINK_PICK_TITLE} className="grid max-h-72 gap-1 overflow-y-auto">
          {choices.map((c) => (
            <li key={c.id}>
              <label className="flex cursor-pointer items-center justify-between gap-3 rounded-lg border border-zinc-200 px-3 py-2 has-checked:border-brand-700 has-checked:bg-brand-50 dark:border-zinc-700 dark:has-checked:bg-brand-400/10">
                <span className="flex items-center gap-2">
                  <input
                    type="radio"
                    name="original"
                    checked={picked === c.id}
                    onChange={() => setPicked(c.id)}
                    className="accent-brand-700"
                  />
                  <bdi dir="ltr">{c.state.ref}</bdi>
                </span>
                <Money value={c.state.total} />
              </label>
            </li>
          ))}
        </ul>
      )}
      <WriteErrorBox error={error} />
    </Dialog>
  );
}
