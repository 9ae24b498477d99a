// A minimal document form around the lines editor, as the invoice form uses it:
// rows and the inclusive flag in state, totals from them, field texts on demand.
import { useState } from 'react';
import { lineFieldErrors, newLine, type EditableLine, type LineTaxSettings } from '@/lib/money';
import type { LineProduct, LinesMode } from '@/lib/pickers';
import { LinesEditor } from '../lines-editor';
import { LinesTotalsPanel } from '../totals-panel';
import { useLinesTotals } from '../use-lines-totals';

export interface LinesFormProps {
  tax?: LineTaxSettings;
  mode?: LinesMode;
  initial?: EditableLine[];
  documentDiscount?: unknown;
  seed?: LineProduct[];
  showErrors?: boolean;
  showUnits?: boolean;
  showServiceExtras?: boolean;
  exportDoc?: boolean;
  onLines?: (lines: EditableLine[]) => void;
}

let counter = 0;
export const testKey = () => `row-${++counter}`;

export function LinesForm(props: LinesFormProps) {
  const tax = props.tax ?? { registered: true, defaultTax: 16 };
  const [lines, setLines] = useState<EditableLine[]>(
    () => props.initial ?? [newLine(testKey(), { settings: tax, exportDoc: props.exportDoc ?? false })],
  );
  const [inclusive, setInclusive] = useState(false);
  const mode = props.mode ?? 'sales';
  const totals = useLinesTotals(lines, props.documentDiscount ?? null, { mode, registered: tax.registered, exportDoc: props.exportDoc });
  const update = (next: EditableLine[]) => {
    setLines(next);
    props.onLines?.(next);
  };
  return (
    <div className="grid gap-4">
      <LinesEditor
        lines={lines}
        onChange={update}
        tax={tax}
        mode={mode}
        exportDoc={props.exportDoc}
        inclusive={inclusive}
        onInclusiveChange={setInclusive}
        totals={totals}
        errors={props.showErrors ? lineFieldErrors(lines, props.documentDiscount ?? null, mode) : undefined}
        seedProducts={props.seed}
        showUnits={props.showUnits}
        showServiceExtras={props.showServiceExtras}
        newKey={testKey}
      />
      <LinesTotalsPanel totals={totals} registered={tax.registered} />
    </div>
  );
}
