// The form's buttons and the issue confirmation of a linked company.
import { Send, Save } from 'lucide-react';
import { Button } from '@/core/kit';
import { Dialog } from '@/sales/components/dialog';
import * as S from '../strings';

export interface FormActionsProps {
  /** The issue button's label; none when the form does not issue. */
  issueLabel?: string | null;
  saveLabel: string;
  onIssue?: () => void;
  onSave: () => void;
  running: 'issue' | 'save' | null;
  disabled?: boolean;
  keysHint: string;
}

export function FormActions(props: FormActionsProps) {
  const busy = props.running !== null;
  return (
    <div className="grid gap-2">
      <div className="flex flex-wrap gap-2 [&>*]:flex-1">
        {props.issueLabel && props.onIssue ? (
          <Button
            variant="primary"
            icon={Send}
            busy={props.running === 'issue'}
            disabled={props.disabled || busy}
            onClick={props.onIssue}
            data-action="issue"
          >
            {props.issueLabel}
          </Button>
        ) : null}
        <Button
          variant={props.issueLabel ? 'outline' : 'primary'}
          icon={Save}
          busy={props.running === 'save'}
          disabled={props.disabled || busy}
          onClick={props.onSave}
          data-action="save"
        >
          {props.saveLabel}
        </Button>
      </div>
      <p className="hidden text-xs text-zinc-500 md:block dark:text-zinc-400">{props.keysHint}</p>
    </div>
  );
}

export function ConfirmIssueDialog(props: { open: boolean; onConfirm: () => void; onClose: () => void }) {
  return (
    <Dialog
      open={props.open}
      title={S.CONFIRM_TITLE}
      onClose={props.onClose}
      footer={
        <>
          <Button variant="outline" onClick={props.onClose}>
            {S.BACK}
          </Button>
          <Button variant="primary" icon={Send} onClick={props.onConfirm} data-action="confirm-issue">
            {S.ISSUE_AND_SEND}
          </Button>
        </>
      }
    >
      <p>{S.CONFIRM_TEXT}</p>
      <p className="text-zinc-600 dark:text-zinc-400">{S.CONFIRM_NOTE}</p>
    </Dialog>
  );
}
