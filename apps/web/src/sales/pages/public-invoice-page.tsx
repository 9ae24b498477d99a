// `/view/invoice/:token`: a shared invoice, opened without signing in.
import { useParams } from 'react-router';
import { PublicDocumentView } from '@/sales/public/public-document-view';

export function PublicInvoicePage() {
  const { token } = useParams();
  return <PublicDocumentView kind="invoice" token={token ?? ''} />;
}
