// POST invoices/{id}/issue and POST invoices/{id}/jofotara/resend through the
// shared submit operation of a document page: one submission at a time, the
// request id kept across transient failures. After success, and after a
// rejected, unknown or busy outcome, the lists and the dashboard refresh.
import { useMemo, useRef, useState } from 'react';
import { newId } from '@/lib/api/client-id';
import { useSalesWrites } from '@/sales/api/sales-writes';
import { INVOICE_WRITE_TOUCHES } from '@/sales/api/resources';
import { refreshesLists } from '../logic/submission-problem';
import { SubmitOperation, type SubmitRequest, type SubmitResult } from '../logic/submit-operation';

export interface DocumentSubmit {
  submit: (documentId: string, request: SubmitRequest) => Promise<SubmitResult>;
  running: boolean;
}

export function useDocumentSubmit(extraTouches: readonly string[] = []): DocumentSubmit {
  const writes = useSalesWrites();
  const [running, setRunning] = useState(false);
  const latest = useRef({ writes, extraTouches });
  latest.current = { writes, extraTouches };
  const operation = useMemo(
    () =>
      new SubmitOperation({
        send: (path, body) => latest.current.writes.send('POST', path, body),
        makeId: newId,
        now: () => Date.now(),
      }),
    [],
  );
  return {
    running,
    submit: async (documentId, request) => {
      if (operation.busy) return { status: 'skipped' };
      setRunning(true);
      try {
        const result = await operation.run(documentId, request);
        const { writes: w, extraTouches: extra } = latest.current;
        if (result.status === 'done') void w.touch([...INVOICE_WRITE_TOUCHES, ...extra]);
        else if (result.status === 'failed' && refreshesLists(result.problem)) void w.touch(['invoices', ...extra]);
        return result;
      } finally {
        setRunning(false);
      }
    },
  };
}
