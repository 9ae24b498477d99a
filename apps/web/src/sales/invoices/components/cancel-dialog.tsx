// Cancelling an invoice asks for the reason that goes into its history.
import { Ban } from 'lucide-react';
import { useState } from 'react';
import { Button } from '@/core/kit';
import { Dialog } from '@/sales/components/dialog';
import { Field, TEXTAREA, border } from '@/core/kit/form';
import { WriteErrorBox } from '@/core/feedback/write-error-box';
import * as S from '../strings';

export function CancelDialog(props: { open: boolean; title: string; onClose: () => void; onCancel: (reason: string) => Promise<void> }) {
  const [reason, setReason] = useState('');
  const [tried, setTried] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const missing = reason.trim() === '';
  const run = async () => {
    setTried(true);
    if (missing) return;
    setBusy(true);
    setError(null);
    try {
      await props.onCancel(reason.trim());
      setReason('');
      setTried(false);
    } catch (e) {
      setError(e);
    } finally {
      setBusy(false);
    }
  };
  return (
    <Dialog
      open={props.open}
      title={props.title}
      onClose={props.onClose}
      busy={busy}
      footer={
        <>
          <Button variant="outline" disabled={busy} onClick={props.onClose}>
            {S.BACK}
          </Button>
          <Button variant="danger" icon={Ban} busy={busy} onClick={() => void run()}>
            {S.CONFIRM_CANCEL}
          </Button>
        </>
      }
    >
      <p>{S.CANCEL_EXPLAIN}</p>
      <Field label={S.CANCEL_REASON} error={tried && missing ? S.CANCEL_REASON_REQUIRED : null}>
        {({ id, describedBy, invalid }) => (
          <textarea
            id={id}
            value={reason}
            aria-describedby={describedBy}
            aria-invalid={invalid || undefined}
            onChange={(e) => setReason(e.target.value)}
            className={`${TEXTAREA} ${border(invalid)}`}
          />
        )}
      </Field>
      <WriteErrorBox error={error} />
    </Dialog>
  );
}
