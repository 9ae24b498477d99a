// The address a customer opens a shared document at: the configured public web
// address (the desktop's own origin cannot be opened from outside), then
// /view/invoice/ or /view/quote/ and the document's public id.

export function shareLink(publicWebUrl: string, kind: 'invoice' | 'quote', uuid: string | null): string | null {
  const base = publicWebUrl.replace(/\/+$/, '');
  if (base === '' || !uuid) return null;
  return `${base}/view/${kind}/${encodeURIComponent(uuid)}`;
}
