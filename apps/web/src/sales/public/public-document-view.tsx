// A shared invoice or quote opened without signing in: the document in the
// company's print layout, print and PDF, the company card, and for an
// accepted Jordanian invoice the JoFotara QR code and statement.
import { Download, Mail, MessageCircle, Phone, Printer, RefreshCw } from 'lucide-react';
import { useEffect, useState, type ReactNode } from 'react';
import { Button, Skeleton } from '@/core/kit';
import { toast } from '@/core/feedback/toast-store';
import { PreviewFrame } from '@/core/print/print-preview';
import type { BuiltDoc } from '@/lib/documents/built-doc';
import { printContextOf } from '@/lib/documents/print-context';
import { loadRenderer } from '@/lib/render/load-renderer';
import { isJordanian } from '@/sales/form/api/invoice-form-seed';
import { QrImage } from '@/sales/jofotara/components/qr-image';
import {
  PublicDocumentError,
  usePublicDocument,
  type PublicCompanyCard,
  type PublicDocument,
  type PublicKind,
} from './api/public-document';
import * as S from './strings';

const A4_WIDTH = 794;

function docTitle(printed: PublicDocument['printed']): string {
  if (printed.kind === 'quote') return S.TITLE_QUOTE;
  if (printed.record.type === 'credit_note') return S.TITLE_CREDIT;
  if (printed.record.type === 'debit_note') return S.TITLE_DEBIT;
  return S.TITLE_TAX_INVOICE;
}

function Frame(props: { page: string; children: ReactNode }) {
  return (
    <main data-page={props.page} dir="rtl" className="min-h-dvh bg-zinc-50 p-4 text-zinc-900 md:p-8 dark:bg-zinc-950 dark:text-zinc-100">
      <div className="mx-auto grid max-w-5xl grid-cols-[minmax(0,1fr)] gap-6">{props.children}</div>
    </main>
  );
}

function State(props: { title: string; text?: string; action?: ReactNode }) {
  return (
    <section role="alert" className="mx-auto grid max-w-md justify-items-center gap-3 py-16 text-center">
      <h1 className="text-xl font-bold">{props.title}</h1>
      {props.text ? <p className="text-sm text-zinc-600 dark:text-zinc-400">{props.text}</p> : null}
      {props.action}
    </section>
  );
}

function RateLimited(props: { seconds: number; at: number; onRetry: () => void }) {
  const until = props.at + props.seconds * 1000;
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, []);
  const left = Math.max(0, Math.ceil((until - now) / 1000));
  return (
    <State
      title={S.TOO_MANY_TITLE}
      text={left > 0 ? S.retryIn(left) : undefined}
      action={
        <Button icon={RefreshCw} disabled={left > 0} onClick={props.onRetry}>
          {S.RETRY}
        </Button>
      }
    />
  );
}

function CompanyCard({ company }: { company: PublicCompanyCard }) {
  const [logo, setLogo] = useState<string | null>(null);
  const logoUrl = company.logo_url;
  useEffect(() => {
    if (!logoUrl) return;
    let cancelled = false;
    loadRenderer()
      .then((r) => r.logoToDataUrl(logoUrl))
      .then((url) => {
        if (!cancelled) setLogo(url);
      })
      .catch(() => undefined);
    return () => {
      cancelled = true;
    };
  }, [logoUrl]);
  const { name, phone, whatsapp, email } = company;
  const industry = company.industry ?? S.BUSINESS_TYPES[company.business_type ?? ''] ?? null;
  const link =
    'inline-flex items-center gap-1.5 rounded-lg border border-zinc-300 px-3 py-1.5 text-sm hover:bg-zinc-50 focus-visible:outline-2 focus-visible:outline-brand-600 dark:border-zinc-700 dark:hover:bg-zinc-800';
  return (
    <section className="flex flex-wrap items-center gap-4 rounded-xl border border-zinc-200 bg-white p-4 dark:border-zinc-800 dark:bg-zinc-900">
      {logo ? <img src={logo} alt={S.LOGO_ALT} className="size-14 rounded-lg object-contain" /> : null}
      <div className="grid min-w-0 flex-1 gap-0.5">
        <p className="text-base font-semibold">{name}</p>
        {industry ? <p className="text-sm text-zinc-500 dark:text-zinc-400">{industry}</p> : null}
      </div>
      <div className="flex flex-wrap gap-2">
        {whatsapp.length >= 6 ? (
          <a className={link} href={`https://wa.me/${whatsapp}`} target="_blank" rel="noopener noreferrer">
            <MessageCircle aria-hidden="true" size={16} />
            {S.WHATSAPP}
          </a>
        ) : null}
        {phone.length >= 6 ? (
          <a className={link} href={`tel:+${phone}`}>
            <Phone aria-hidden="true" size={16} />
            <bdi dir="ltr">{S.CALL}</bdi>
          </a>
        ) : null}
        {email && /^[^\s@<>"]+@[^\s@<>"]+$/.test(email) ? (
          <a className={link} href={`mailto:${email}`}>
            <Mail aria-hidden="true" size={16} />
            {S.EMAIL}
          </a>
        ) : null}
      </div>
    </section>
  );
}

function Loaded({ data }: { data: PublicDocument }) {
  const [prepared, setPrepared] = useState<{ doc: BuiltDoc; html: string; width: number; roll: boolean } | null>(null);
  const [failed, setFailed] = useState(false);
  useEffect(() => {
    let cancelled = false;
    (async () => {
      const renderer = await loadRenderer();
      const ctx = printContextOf({ company: data.company, print_settings: data.printSettings }, null, data.company);
      const { printed } = data;
      const doc =
        printed.kind === 'invoice'
          ? await renderer.invoiceDoc(printed.record, ctx, false)
          : await renderer.quoteDoc(printed.record, ctx, false);
      const roll = renderer.isThermalDoc(doc);
      const html = renderer.htmlOf(doc, window.location.origin, false);
      if (!cancelled) setPrepared({ doc, html, roll, width: roll ? renderer.thermalWidthPx(doc) : A4_WIDTH });
    })().catch((e: unknown) => {
      console.error('public document not drawn', e);
      if (!cancelled) setFailed(true);
    });
    return () => {
      cancelled = true;
    };
  }, [data]);

  const title = docTitle(data.printed);
  const ref = data.reference;
  const qr = data.qr_text;
  const jordanian = isJordanian(data.card.country);
  const print = async () => {
    if (!prepared) return;
    try {
      await (await loadRenderer()).printBuilt(prepared.doc);
    } catch (e) {
      console.error('print failed', e);
      toast.error(S.PRINT_FAILED);
    }
  };

  return (
    <>
      <header className="flex flex-wrap items-end justify-between gap-3">
        <h1 className="text-xl font-bold md:text-2xl">
          {title} <bdi dir="ltr">{ref}</bdi>
        </h1>
        <div className="flex flex-wrap gap-2">
          <Button icon={Printer} disabled={!prepared} onClick={() => void print()}>
            {S.PRINT}
          </Button>
          <Button icon={Download} soon>
            {S.PDF}
          </Button>
        </div>
      </header>
      <CompanyCard company={data.card} />
      {qr && jordanian ? (
        <section className="flex flex-wrap items-center gap-4 rounded-xl border border-emerald-200 bg-emerald-50 p-4 text-sm text-emerald-900 dark:border-emerald-400/30 dark:bg-emerald-400/10 dark:text-emerald-200">
          <QrImage value={qr} alt={S.QR_ALT} size={112} />
          <p className="min-w-0 flex-1">
            {data.printed.kind === 'invoice' && data.printed.record.type === 'credit_note' ? S.JOFOTARA_CREDIT : S.JOFOTARA_INVOICE}
          </p>
        </section>
      ) : null}
      <section aria-label={S.DOCUMENT_FRAME}>
        {prepared ? (
          <PreviewFrame html={prepared.html} width={prepared.width} roll={prepared.roll} />
        ) : failed ? (
          <State title={S.FAILED_TITLE} />
        ) : (
          <Skeleton className="h-[60vh] w-full rounded-xl" />
        )}
      </section>
    </>
  );
}

export function PublicDocumentView({ kind, token }: { kind: PublicKind; token: string }) {
  const query = usePublicDocument(kind, token);
  const page = kind === 'invoice' ? 'PublicInvoicePage' : 'PublicQuotePage';
  if (query.isPending) {
    return (
      <Frame page={page}>
        <Skeleton className="h-10 w-64" />
        <Skeleton className="h-[60vh] w-full rounded-xl" />
      </Frame>
    );
  }
  if (query.error) {
    const failure = query.error instanceof PublicDocumentError ? query.error.failure : { kind: 'failed' as const };
    return (
      <Frame page={page}>
        {failure.kind === 'not_found' ? (
          <State title={S.NOT_FOUND_TITLE} text={S.NOT_FOUND_TEXT} />
        ) : failure.kind === 'rate_limited' ? (
          <RateLimited seconds={failure.seconds} at={failure.at} onRetry={() => void query.refetch()} />
        ) : (
          <State
            title={S.FAILED_TITLE}
            action={
              <Button icon={RefreshCw} busy={query.isFetching} onClick={() => void query.refetch()}>
                {S.RETRY}
              </Button>
            }
          />
        )}
      </Frame>
    );
  }
  return (
    <Frame page={page}>
      <Loaded data={query.data} />
    </Frame>
  );
}
