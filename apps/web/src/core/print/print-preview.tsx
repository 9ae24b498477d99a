// "معاينة الطباعة": the document as it will print, in a frame that runs no
// script and takes no pointer, scaled to the space there is.
import { Eye, EyeOff } from 'lucide-react';
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type SyntheticEvent } from 'react';
import { Button } from '@/core/kit';
import type { BuiltDoc } from '@/lib/documents/built-doc';
import type { CompanySource, PrintContext } from '@/lib/documents/print-context';
import { loadRenderer } from '@/lib/render/load-renderer';
import { grownFrameHeight, initialFrameHeight, previewScale, A4_FRAME_WIDTH } from './preview-size';
import {
  PREVIEW_FAILED_AR,
  PREVIEW_FRAME_TITLE_AR,
  PREVIEW_HIDE_AR,
  PREVIEW_RETRY_AR,
  PREVIEW_SHOW_AR,
  PREVIEW_UNAVAILABLE_AR,
} from './strings';
import { usePrintContext } from './use-print-context';

interface Prepared {
  html: string;
  width: number;
  roll: boolean;
}

type State = { phase: 'idle' | 'loading' } | { phase: 'ready'; doc: Prepared } | { phase: 'failed'; text: string };

/** The frame itself, for a document already rendered to HTML. */
export function PreviewFrame(props: { html: string; width: number; roll: boolean }) {
  const box = useRef<HTMLDivElement | null>(null);
  const [height, setHeight] = useState(() => initialFrameHeight(props.roll));
  const [available, setAvailable] = useState(props.width);

  useLayoutEffect(() => {
    const el = box.current;
    if (!el) return;
    const measure = () => setAvailable(el.clientWidth);
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(el);
    return () => observer.disconnect();
  }, []);

  useEffect(() => setHeight(initialFrameHeight(props.roll)), [props.html, props.roll]);

  const onLoad = (event: SyntheticEvent<HTMLIFrameElement>) => {
    const doc = event.currentTarget.contentDocument;
    if (!doc) return;
    const scroll = Math.max(doc.documentElement?.scrollHeight ?? 0, doc.body?.scrollHeight ?? 0);
    setHeight((current) => grownFrameHeight(current, scroll, props.roll));
  };

  const scale = previewScale(available, props.width, props.roll);
  return (
    <div ref={box} className="w-full overflow-hidden" data-preview="">
      <div className="mx-auto" style={{ width: props.width * scale, height: height * scale }}>
        <iframe
          title={PREVIEW_FRAME_TITLE_AR}
          sandbox="allow-same-origin"
          srcDoc={props.html}
          onLoad={onLoad}
          tabIndex={-1}
          className="pointer-events-none origin-top-left rounded-lg border border-zinc-200 bg-white shadow-sm dark:border-zinc-700"
          style={{ width: props.width, height, transform: `scale(${scale})`, transformOrigin: 'top left' }}
        />
      </div>
    </div>
  );
}

export function PrintPreview(props: {
  build: (ctx: PrintContext, thermal: boolean) => BuiltDoc | Promise<BuiltDoc>;
  docCompany?: CompanySource | null;
}) {
  const print = usePrintContext(props.docCompany);
  const [open, setOpen] = useState(false);
  const [state, setState] = useState<State>({ phase: 'idle' });
  const [attempt, setAttempt] = useState(0);
  // The latest builder, so a page that re-renders does not rebuild the preview.
  const buildRef = useRef(props.build);
  buildRef.current = props.build;
  const ctx = print.context;

  const prepare = useCallback(async (context: PrintContext, cancelled: () => boolean) => {
    setState({ phase: 'loading' });
    let renderer;
    try {
      renderer = await loadRenderer();
    } catch (e) {
      console.error('preview: renderer not loaded', e);
      if (!cancelled()) setState({ phase: 'failed', text: PREVIEW_UNAVAILABLE_AR });
      return;
    }
    try {
      const doc = await buildRef.current(context, false);
      const roll = renderer.isThermalDoc(doc);
      const prepared = {
        html: renderer.htmlOf(doc, window.location.origin, true),
        roll,
        width: roll ? renderer.thermalWidthPx(doc) : A4_FRAME_WIDTH,
      };
      if (!cancelled()) setState({ phase: 'ready', doc: prepared });
    } catch (e) {
      console.error('preview failed', e);
      if (!cancelled()) setState({ phase: 'failed', text: PREVIEW_FAILED_AR });
    }
  }, []);

  useEffect(() => {
    if (!open || !ctx) return;
    let cancelled = false;
    void prepare(ctx, () => cancelled);
    return () => {
      cancelled = true;
    };
  }, [open, ctx, prepare, attempt]);

  return (
    <div className="grid gap-3" data-print-preview="">
      <div>
        <Button size="sm" variant="ghost" icon={open ? EyeOff : Eye} aria-expanded={open} onClick={() => setOpen((o) => !o)}>
          {open ? PREVIEW_HIDE_AR : PREVIEW_SHOW_AR}
        </Button>
      </div>
      {open ? (
        state.phase === 'ready' ? (
          <PreviewFrame html={state.doc.html} width={state.doc.width} roll={state.doc.roll} />
        ) : state.phase === 'failed' ? (
          <div
            role="alert"
            className="flex flex-wrap items-center gap-3 rounded-xl border border-red-200 bg-red-50 p-4 text-sm text-red-700 dark:border-red-400/30 dark:bg-red-400/10 dark:text-red-300"
          >
            <span>{state.text}</span>
            <Button size="sm" onClick={() => setAttempt((n) => n + 1)}>
              {PREVIEW_RETRY_AR}
            </Button>
          </div>
        ) : (
          <div aria-busy="true" className="h-64 animate-pulse rounded-xl bg-zinc-100 dark:bg-zinc-800" />
        )
      ) : null}
    </div>
  );
}
