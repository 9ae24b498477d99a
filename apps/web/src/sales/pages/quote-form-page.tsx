// New quote (`quotes/new`, optionally `?customer=`) and the edit of one
// (`quotes/:id/edit`); a converted quote is not edited.
import { FileText } from 'lucide-react';
import { useMemo } from 'react';
import { useParams, useSearchParams } from 'react-router';
import { ButtonLink, DetailState } from '@/core/kit';
import { newId } from '@/lib/api/client-id';
import { Notice } from '@/sales/form/components/form-notices';
import { DocumentForm, type ExistingDocument } from '@/sales/form/document-form';
import { formFromQuote } from '@/sales/form/logic/form-state';
import * as S from '@/sales/form/strings';
import { useQuote } from '@/sales/quotes/api/quotes-api';
import { quoteEditable } from '@/sales/quotes/logic/quote-status';

function EditQuote({ id }: { id: string }) {
  const query = useQuote(id);
  const { data, record } = query;
  const existing = useMemo((): ExistingDocument | null => {
    if (!record) return null;
    return {
      state: formFromQuote(data, record.lines, () => newId()),
      reference: record.reference,
      numberedDraft: false,
      editIssued: false,
      paid: null,
    };
  }, [data, record]);
  return (
    <DetailState query={query} title={S.QUOTES} backTo="/quotes" backLabel={S.ALL_QUOTES}>
      {() =>
        record && existing ? (
          quoteEditable(record.status) ? (
            <DocumentForm key={id} kind="quote" existing={existing} />
          ) : (
            <div className="grid max-w-2xl gap-4 p-4 md:p-6">
              <Notice tone="warning" role="alert">
                {S.QUOTE_CONVERTED}
              </Notice>
              <div>
                <ButtonLink to={`/quotes/${encodeURIComponent(id)}`} icon={FileText}>
                  {S.TO_QUOTE}
                </ButtonLink>
              </div>
            </div>
          )
        ) : null
      }
    </DetailState>
  );
}

export function QuoteFormPage() {
  const { id } = useParams();
  const [params] = useSearchParams();
  return (
    <div data-page="QuoteFormPage">
      {id ? (
        <EditQuote id={id} />
      ) : (
        <DocumentForm key={`new-${params.get('customer') ?? ''}`} kind="quote" presetCustomerId={params.get('customer')} />
      )}
    </div>
  );
}
