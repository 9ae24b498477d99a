// Asks before deleting a document; while the delete runs the dialog stays busy,
// then it tells the outcome and opens `backTo`.
import { Trash2 } from 'lucide-react';
import { useState } from 'react';
import { notify } from '@/core/feedback/notify';
import { toast } from '@/core/feedback/toast-store';
import { Button, useCompanyNavigate } from '@/core/kit';
import { Dialog } from './dialog';

export interface ConfirmDeleteDialogProps {
  open: boolean;
  title: string;
  text: string;
  onClose: () => void;
  onDelete: () => Promise<unknown>;
  /** Texts of the two buttons and of the success toast. */
  labels: { back: string; delete: string; deleted: string };
  backTo: string;
}

export function ConfirmDeleteDialog(props: ConfirmDeleteDialogProps) {
  const navigate = useCompanyNavigate();
  const [deleting, setDeleting] = useState(false);
  return (
    <Dialog
      open={props.open}
      title={props.title}
      onClose={props.onClose}
      busy={deleting}
      footer={
        <>
          <Button variant="outline" disabled={deleting} onClick={props.onClose}>
            {props.labels.back}
          </Button>
          <Button
            variant="danger"
            icon={Trash2}
            busy={deleting}
            onClick={() => {
              setDeleting(true);
              void props
                .onDelete()
                .then(() => {
                  toast.success(props.labels.deleted);
                  navigate(props.backTo);
                })
                .catch((e: unknown) => notify.failed(e))
                .finally(() => setDeleting(false));
            }}
          >
            {props.labels.delete}
          </Button>
        </>
      }
    >
      <p>{props.text}</p>
    </Dialog>
  );
}
