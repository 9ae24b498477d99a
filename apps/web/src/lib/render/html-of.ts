// The renderer's entry: a built document to its HTML.
import type { BuiltDoc, DocKind } from '@/lib/documents/built-doc';
import type { InvoiceDocData, QuoteDocData, ReceiptDocData } from '@/lib/documents/sales-data';
import { letterheadState } from '@/lib/documents/template-config';
import { invoiceA4, quoteA4, receiptA4, type BodyInput } from './bodies/sales-a4';
import { invoiceCompact, quoteCompact, receiptCompact } from './bodies/sales-compact';
import { letterheadGuides } from './letterhead';
import { sanitizeTemplateConfig } from './sanitize';

type Body = (input: BodyInput<never>) => string;

interface BodyPair {
  a4: Body;
  compact?: Body;
}

// Kinds whose bodies are built; each later area adds its own here.
const BODIES: Partial<Record<DocKind, BodyPair>> = {
  invoice: { a4: invoiceA4 as Body, compact: invoiceCompact as Body },
  quote: { a4: quoteA4 as Body, compact: quoteCompact as Body },
  receipt: { a4: receiptA4 as Body, compact: receiptCompact as Body },
};

export class RenderError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'RenderError';
  }
}

function defaultOrigin(): string {
  return typeof window !== 'undefined' && window.location ? window.location.origin : '';
}

/**
 * The document's HTML. `origin` is where its font files live (the UI's own by
 * default); with `guides`, the letterhead bands of the preview are drawn.
 */
export function htmlOf(doc: BuiltDoc, origin: string = defaultOrigin(), guides = false): string {
  const cfg = sanitizeTemplateConfig(doc.config, doc.type);
  const pair = BODIES[doc.type];
  if (!pair) throw new RenderError(`no printable body for ${doc.type}`);
  const body = cfg.paper_size === 'thermal80' && pair.compact ? pair.compact : pair.a4;
  const html = body({ kind: doc.type, data: doc.data as never, cfg, origin });
  if (!guides) return html;
  const state = letterheadState(cfg, doc.type);
  if (!state.on) return html;
  const at = html.lastIndexOf('</body>');
  return at < 0 ? html : html.slice(0, at) + letterheadGuides(state).html + html.slice(at);
}

export type { InvoiceDocData, QuoteDocData, ReceiptDocData };
