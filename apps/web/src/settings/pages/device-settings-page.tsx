// "إعدادات هذا الجهاز": this machine's printers, roll width, cash drawer and
// session switch, stored on the device through the host (never on the back
// end), and the calibration prints. Outside the desktop host it only says so.
import { Copy, Printer, RefreshCw } from 'lucide-react';
import { useCallback, useEffect, useId, useRef, useState } from 'react';
import { copyText } from '@/core/feedback/copy-text';
import { toast } from '@/core/feedback/toast-store';
import { Button, Section, Skeleton } from '@/core/kit';
import { usePrintContext } from '@/core/print/use-print-context';
import { receiptConfigForDevice } from '@/lib/device/paper';
import { templateConfig } from '@/lib/documents/template-config';
import { isDesktop } from '@/lib/host/bridge';
import {
  getDeviceIdHash,
  getDeviceSettings,
  saveDeviceSettings,
  supportCodeOf,
  type DeviceSettings,
  type DrawerKick,
  type DrawerPin,
} from '@/lib/host/device';
import { DevicePrintError, kickDrawer, listPrinters, type PrinterQueue } from '@/lib/host/printing';
import { loadRenderer } from '@/lib/render/load-renderer';
import { a4TestPageHtml } from './a4-test-page';
import { ChoiceField, FieldHint, Segments, Switch } from './device-controls';
import {
  customStart,
  customWidthOf,
  customWidthValid,
  isDirty,
  openingCopy,
  paperModeOf,
  printerOptions,
  queueDisplayName,
  recordToStore,
  type PaperMode,
} from './device-settings-form';
import * as S from './strings';

interface Ready {
  saved: DeviceSettings;
  edited: DeviceSettings;
  queues: PrinterQueue[];
  listFailed: boolean;
  prefilled: boolean;
  mode: PaperMode;
  customText: string;
}

type Phase = { phase: 'loading' } | { phase: 'absent' } | { phase: 'failed' } | ({ phase: 'ready' } & Ready);

async function queuesOrFailed(): Promise<{ queues: PrinterQueue[]; failed: boolean }> {
  try {
    return { queues: await listPrinters(), failed: false };
  } catch (e) {
    console.warn('printer list failed', e);
    return { queues: [], failed: true };
  }
}

function readyFrom(saved: DeviceSettings, queues: PrinterQueue[], listFailed: boolean): Ready {
  const { edited, prefilled } = openingCopy(saved, queues);
  const mode = paperModeOf(saved.paper_width_mm);
  return {
    saved,
    edited,
    queues,
    listFailed,
    prefilled,
    mode,
    customText: mode === 'custom' && saved.paper_width_mm !== null ? String(saved.paper_width_mm) : '',
  };
}

function errorText(error: unknown, fallback: string): string {
  return error instanceof DevicePrintError && error.message ? error.message : fallback;
}

const PAPER_OPTIONS: ReadonlyArray<{ value: PaperMode; label: string }> = [
  { value: 'template', label: S.PAPER_TEMPLATE_AR },
  { value: '58', label: S.PAPER_58_AR },
  { value: '80', label: S.PAPER_80_AR },
  { value: 'custom', label: S.PAPER_CUSTOM_AR },
];

const KICK_OPTIONS: ReadonlyArray<{ value: DrawerKick; label: string }> = [
  { value: 'cash', label: S.KICK_CASH_AR },
  { value: 'any', label: S.KICK_ANY_AR },
  { value: 'manual', label: S.KICK_MANUAL_AR },
];

const PIN_OPTIONS = [
  { value: '', label: S.NO_DRAWER_AR },
  { value: 'pin2', label: S.PIN2_AR },
  { value: 'pin5', label: S.PIN5_AR },
];

export function DeviceSettingsPage() {
  const [state, setState] = useState<Phase>(() => (isDesktop() ? { phase: 'loading' } : { phase: 'absent' }));
  const [supportCode, setSupportCode] = useState<string | null>(null);
  const print = usePrintContext();
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    if (!isDesktop()) return;
    void (async () => {
      const [settings, list] = await Promise.all([
        getDeviceSettings().then(
          (s) => s,
          () => null,
        ),
        queuesOrFailed(),
      ]);
      if (!mounted.current) return;
      if (!settings) {
        setState({ phase: 'failed' });
        return;
      }
      setState({ phase: 'ready', ...readyFrom(settings, list.queues, list.failed) });
      try {
        const hash = await getDeviceIdHash();
        if (mounted.current) setSupportCode(supportCodeOf(hash));
      } catch (e) {
        console.warn('device id hash not read', e);
      }
    })();
    return () => {
      mounted.current = false;
    };
  }, []);

  const update = useCallback((change: (ready: Ready) => Partial<Ready>) => {
    setState((s) => (s.phase === 'ready' ? { ...s, ...change(s) } : s));
  }, []);

  if (state.phase === 'absent') {
    return (
      <div
        data-device-settings="absent"
        className="rounded-xl border border-zinc-200 bg-white p-4 md:p-5 dark:border-zinc-800 dark:bg-zinc-900"
      >
        <p className="text-sm text-zinc-600 dark:text-zinc-300">{S.DEVICE_ABSENT_AR}</p>
      </div>
    );
  }
  if (state.phase === 'failed') {
    return (
      <p
        role="alert"
        data-device-settings="failed"
        className="rounded-xl border border-red-200 bg-red-50 p-4 text-sm text-red-700 dark:border-red-400/30 dark:bg-red-400/10 dark:text-red-300"
      >
        {S.DEVICE_READ_FAILED_AR}
      </p>
    );
  }
  if (state.phase === 'loading') {
    return (
      <div aria-busy="true" aria-label={S.LOADING_AR} role="status" className="grid gap-3">
        {[0, 1, 2, 3].map((i) => (
          <Skeleton key={i} className="h-16 w-full" />
        ))}
      </div>
    );
  }
  // After a save, both copies are what was stored: nothing is pre-filled again.
  const onSaved = (stored: DeviceSettings) =>
    update(() => ({
      ...readyFrom(stored, [], false),
      queues: state.queues,
      listFailed: state.listFailed,
      edited: stored,
      prefilled: false,
    }));
  return <ReadyForm ready={state} update={update} supportCode={supportCode} print={print} onSaved={onSaved} />;
}

function ReadyForm(props: {
  ready: Ready;
  update: (change: (ready: Ready) => Partial<Ready>) => void;
  supportCode: string | null;
  print: ReturnType<typeof usePrintContext>;
  onSaved: (saved: DeviceSettings) => void;
}) {
  const { ready, update } = props;
  const { edited, saved, queues } = ready;
  const customWidth = customWidthOf(ready.customText);
  const widthOk = customWidthValid(ready.mode, customWidth);
  const record = recordToStore(edited, ready.mode, customWidth);
  const dirty = isDirty(record, saved);
  const receipt = printerOptions(queues, edited.receipt_printer);
  const a4 = printerOptions(queues, edited.a4_printer);
  const customId = useId();

  const setEdited = (change: Partial<DeviceSettings>) => update((r) => ({ edited: { ...r.edited, ...change } }));

  const refresh = async () => {
    const list = await queuesOrFailed();
    update(() => ({ queues: list.queues, listFailed: list.failed }));
    if (!list.failed) toast.info(list.queues.length > 0 ? S.LIST_REFRESHED_AR : S.LIST_EMPTY_AR);
  };

  const save = async () => {
    try {
      const stored = await saveDeviceSettings(record);
      props.onSaved(stored);
      toast.success(S.SAVED_AR);
    } catch (e) {
      console.error('device settings save failed', e);
      toast.error(S.SAVE_FAILED_AR);
    }
  };

  const testDrawer = async () => {
    if (!saved.drawer_pin) return;
    try {
      await kickDrawer(saved.drawer_pin, saved.receipt_printer);
      toast.success(S.DRAWER_SENT_AR);
    } catch (e) {
      toast.error(errorText(e, S.DRAWER_FAILED_AR));
    }
  };

  const testReceipt = async () => {
    try {
      const renderer = await loadRenderer();
      const template = receiptConfigForDevice(templateConfig(props.print.context?.settings, 'pos_receipt'), saved.paper_width_mm);
      const font = renderer.safeRollFont(template.font_family);
      const fontCss = font ? renderer.fontFaceCss(font, window.location.origin) : '';
      const html = renderer.buildCalibrationHtml(template, fontCss);
      await renderer.printThermalHtml(html, renderer.resolveReceiptPaper(template).paperMm);
      toast.success(S.TEST_SENT_AR);
    } catch (e) {
      toast.error(errorText(e, S.TEST_FAILED_AR));
    }
  };

  const testA4 = async () => {
    try {
      const renderer = await loadRenderer();
      const name = queueDisplayName(queues, saved.a4_printer ?? saved.receipt_printer);
      await renderer.printA4Html(a4TestPageHtml(name));
      toast.success(S.TEST_A4_SENT_AR);
    } catch (e) {
      toast.error(errorText(e, S.TEST_FAILED_AR));
    }
  };

  const copy = async () => {
    if (!props.supportCode) return;
    if (await copyText(props.supportCode)) toast.success(S.COPIED_AR);
    else toast.error(S.COPY_FAILED_AR);
  };

  const chooseMode = (mode: PaperMode) =>
    update((r) => ({
      mode,
      customText: mode === 'custom' && r.customText.trim() === '' ? String(customStart(r.saved)) : r.customText,
    }));

  const receiptHint = ready.listFailed ? S.LIST_FAILED_AR : ready.prefilled ? S.PREFILLED_AR : null;
  const testsBlocked = dirty;
  return (
    <div className="grid gap-4" data-device-settings="ready">
      <Section title={S.PRINTER_SECTION_AR} description={S.PRINTER_CAPTION_AR}>
        <div className="grid gap-4">
          <ChoiceField
            label={S.RECEIPT_PRINTER_AR}
            name="receipt_printer"
            value={edited.receipt_printer ?? ''}
            options={[{ value: '', label: S.CHOOSE_PRINTER_AR }, ...receipt.options]}
            error={receipt.missing ? S.MISSING_PRINTER_AR : null}
            hint={receiptHint}
            onChange={(v) => update((r) => ({ edited: { ...r.edited, receipt_printer: v || null }, prefilled: false }))}
            actions={
              <Button size="md" icon={RefreshCw} onAction={refresh} data-action="refresh-printers">
                {S.REFRESH_LIST_AR}
              </Button>
            }
          />
          <ChoiceField
            label={S.A4_PRINTER_AR}
            name="a4_printer"
            value={edited.a4_printer ?? ''}
            options={[{ value: '', label: S.SAME_AS_RECEIPT_AR }, ...a4.options]}
            error={a4.missing ? S.MISSING_PRINTER_AR : null}
            hint={S.A4_HINT_AR}
            onChange={(v) => setEdited({ a4_printer: v || null })}
          />
        </div>
      </Section>

      <Section title={S.PAPER_SECTION_AR} description={S.PAPER_CAPTION_AR}>
        <div className="grid gap-4">
          <Segments
            label={S.PAPER_SECTION_AR}
            labelHidden
            name="paper_mode"
            value={ready.mode}
            options={PAPER_OPTIONS}
            onChange={chooseMode}
          />
          {ready.mode === 'custom' ? (
            <div className="grid max-w-xs gap-1.5">
              <label htmlFor={customId} className="text-sm font-medium">
                {S.CUSTOM_WIDTH_AR}
              </label>
              <input
                id={customId}
                name="custom_width"
                inputMode="decimal"
                dir="ltr"
                value={ready.customText}
                aria-invalid={!widthOk || undefined}
                aria-describedby={`${customId}-hint`}
                onChange={(e) => {
                  const text = e.target.value;
                  update(() => ({ customText: text }));
                }}
                className="h-9 w-full rounded-lg border border-zinc-300 bg-white px-3 text-sm tabular-nums focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 aria-invalid:border-red-500 dark:border-zinc-700 dark:bg-zinc-900 dark:focus-visible:outline-brand-400"
              />
              <FieldHint id={`${customId}-hint`} error={widthOk ? null : S.CUSTOM_WIDTH_HINT_AR} hint={S.CUSTOM_WIDTH_HINT_AR} />
            </div>
          ) : null}
        </div>
      </Section>

      <Section title={S.DRAWER_SECTION_AR} description={S.DRAWER_CAPTION_AR}>
        <div className="grid gap-4">
          <ChoiceField
            label={S.DRAWER_PIN_AR}
            name="drawer_pin"
            value={edited.drawer_pin ?? ''}
            options={PIN_OPTIONS}
            onChange={(v) => setEdited({ drawer_pin: v === 'pin2' || v === 'pin5' ? (v as DrawerPin) : null })}
          />
          <Segments
            label={S.OPENS_ON_AR}
            name="drawer_kick"
            value={edited.drawer_kick}
            options={KICK_OPTIONS}
            disabled={!edited.drawer_pin}
            onChange={(v) => setEdited({ drawer_kick: v })}
          />
          <div>
            <Button
              icon={Printer}
              onAction={testDrawer}
              disabled={testsBlocked || !saved.drawer_pin || !saved.receipt_printer}
              data-action="test-drawer"
            >
              {S.DRAWER_TEST_AR}
            </Button>
          </div>
        </div>
      </Section>

      <Section title={S.SESSION_SECTION_AR}>
        <Switch
          label={S.SIGN_OUT_ON_CLOSE_AR}
          hint={S.SIGN_OUT_HINT_AR}
          checked={edited.sign_out_on_close}
          onChange={(checked) => setEdited({ sign_out_on_close: checked })}
        />
      </Section>

      <Section title={S.TEST_SECTION_AR} description={S.TEST_CAPTION_AR}>
        <div className="grid gap-3">
          <div className="flex flex-wrap gap-2">
            <Button
              icon={Printer}
              onAction={testReceipt}
              disabled={testsBlocked || props.print.loading || !saved.receipt_printer}
              data-action="test-receipt"
            >
              {S.TEST_RECEIPT_AR}
            </Button>
            <Button
              icon={Printer}
              onAction={testA4}
              disabled={testsBlocked || !(saved.a4_printer ?? saved.receipt_printer)}
              data-action="test-a4"
            >
              {S.TEST_A4_AR}
            </Button>
          </div>
          {testsBlocked ? <p className="text-xs text-amber-700 dark:text-amber-400">{S.SAVE_FIRST_AR}</p> : null}
        </div>
      </Section>

      <footer className="sticky bottom-0 z-10 flex flex-wrap items-center justify-between gap-3 rounded-xl border border-zinc-200 bg-white/95 p-4 backdrop-blur dark:border-zinc-800 dark:bg-zinc-900/95">
        <div className="flex flex-wrap items-center gap-2 text-sm">
          {props.supportCode ? (
            <>
              <span className="text-zinc-500 dark:text-zinc-400">{S.SUPPORT_CODE_AR}</span>
              <span dir="ltr" className="font-mono font-semibold tabular-nums" data-support-code="">
                {props.supportCode}
              </span>
              <Button size="sm" variant="ghost" icon={Copy} onAction={copy}>
                {S.COPY_AR}
              </Button>
            </>
          ) : null}
        </div>
        <div className="flex flex-wrap items-center gap-3">
          {dirty ? (
            <span className="text-xs font-medium text-amber-700 dark:text-amber-400" data-dirty="">
              {S.UNSAVED_AR}
            </span>
          ) : null}
          <Button variant="primary" onAction={save} disabled={!dirty || !widthOk} data-action="save-device">
            {S.SAVE_AR}
          </Button>
        </div>
      </footer>
    </div>
  );
}
