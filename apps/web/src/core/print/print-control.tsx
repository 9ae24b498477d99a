// The print control of detail pages and list rows: "طباعة" and, for
// documents that also print on the roll, "حراري 80 مم". One action runs at a
// time; every outcome ends in a toast or in the printer, never in a hang.
import { Printer, ReceiptText } from 'lucide-react';
import { useState } from 'react';
import { toast } from '@/core/feedback/toast-store';
import { Button, useActionLock, useCompanyNavigate, type ButtonSize } from '@/core/kit';
import type { BuiltDoc } from '@/lib/documents/built-doc';
import type { CompanySource, PrintContext } from '@/lib/documents/print-context';
import { DEVICE_SETTINGS_PATH } from '@/lib/host/printing';
import { loadRenderer } from '@/lib/render/load-renderer';
import { printFailure } from './print-failure';
import { DEVICE_SETTINGS_LINK_AR, FONTS_FALLBACK_AR, PRINT_AR, PRINT_FAILED_AR, THERMAL_AR, THERMAL_TITLE_AR } from './strings';
import { usePrintContext } from './use-print-context';

export type PrintAction = 'print' | 'pdf';

export interface PrintControlProps {
  /** Builds the document from the print context; `thermal` asks for the roll variant. */
  build: (ctx: PrintContext, thermal: boolean) => BuiltDoc | Promise<BuiltDoc>;
  /** The download name of the PDF (joins with the export work); passed through safeFileName there. */
  filename: string;
  /** Offer the 80 mm roll button. */
  thermal?: boolean;
  /** Which actions to offer; all by default. */
  only?: readonly PrintAction[];
  /** The company carried by a public or foreign document. */
  docCompany?: CompanySource | null;
  size?: ButtonSize;
  disabled?: boolean;
  /** No success notices. */
  quiet?: boolean;
}

type Running = 'print' | 'thermal' | null;

export function PrintControl(props: PrintControlProps) {
  const print = usePrintContext(props.docCompany);
  const lock = useActionLock();
  const navigate = useCompanyNavigate();
  const [running, setRunning] = useState<Running>(null);
  const offers = props.only ?? ['print', 'pdf'];
  const idle = !lock.busy && running === null;
  const disabled = props.disabled || print.loading || !idle;

  const runPrint = (which: Exclude<Running, null>) =>
    lock.run(async () => {
      setRunning(which);
      try {
        const ctx = print.context ?? (await print.reload());
        if (!ctx) throw new Error('print context unavailable');
        const [renderer, doc] = await Promise.all([loadRenderer(), props.build(ctx, which === 'thermal')]);
        let told = false;
        await renderer.printBuilt(doc, {
          onFontsGaveUp: () => {
            if (told) return;
            told = true;
            toast.info(FONTS_FALLBACK_AR);
          },
        });
      } catch (e) {
        const failure = printFailure(e);
        if (failure.unknown) console.error(`print failed (${which})`, e);
        toast.error(
          failure.text || PRINT_FAILED_AR,
          failure.needsSetup ? { label: DEVICE_SETTINGS_LINK_AR, onClick: () => navigate(DEVICE_SETTINGS_PATH) } : undefined,
        );
      } finally {
        setRunning(null);
      }
    });

  if (!offers.includes('print')) return null;
  const size = props.size ?? 'sm';
  return (
    <div className="flex flex-wrap items-center gap-2" data-print-control="">
      <Button
        size={size}
        icon={Printer}
        busy={running === 'print'}
        disabled={disabled}
        data-print="a4"
        onClick={() => void runPrint('print')}
      >
        {PRINT_AR}
      </Button>
      {props.thermal ? (
        <Button
          size={size}
          icon={ReceiptText}
          busy={running === 'thermal'}
          disabled={disabled}
          title={THERMAL_TITLE_AR}
          data-print="thermal"
          onClick={() => void runPrint('thermal')}
        >
          {THERMAL_AR}
        </Button>
      ) : null}
    </div>
  );
}
