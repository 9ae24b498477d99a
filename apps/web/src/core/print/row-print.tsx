// The print-only control of a list row: the full record is read when the
// button is pressed.
import type { ButtonSize } from '@/core/kit';
import { useApiScope } from '@/core/api/company-seam';
import { loadRowDoc, type RowDocKind } from './load-row-doc';
import { PrintControl } from './print-control';

export function RowPrint(props: { kind: RowDocKind; id: string; thermal?: boolean; size?: ButtonSize }) {
  const { companyId } = useApiScope();
  return (
    <PrintControl
      filename="document"
      only={['print']}
      thermal={props.thermal}
      size={props.size}
      disabled={companyId === null}
      build={(ctx, thermal) => loadRowDoc(props.kind, props.id, companyId ?? '', ctx, thermal)}
    />
  );
}
