// `/view/quote/:token`: a shared quote, opened without signing in.
import { useParams } from 'react-router';
import { PublicDocumentView } from '@/sales/public/public-document-view';

export function PublicQuotePage() {
  const { token } = useParams();
  return <PublicDocumentView kind="quote" token={token ?? ''} />;
}
