// The JoFotara QR code of an accepted document: a data image as given, else
// the payload encoded here (the encoder loads with the renderer, on demand).
import { useEffect, useState } from 'react';
import { loadRenderer } from '@/lib/render/load-renderer';

export function QrImage(props: { value: string | null; alt: string; size?: number }) {
  const given = props.value && /^data:image\/(png|jpeg|webp|gif);base64,[A-Za-z0-9+/=]+$/.test(props.value) ? props.value : null;
  const [encoded, setEncoded] = useState<string | null>(null);
  useEffect(() => {
    if (!props.value || given) return;
    let cancelled = false;
    loadRenderer()
      .then((r) => r.qrDataUrl(r.qrBase64(props.value)))
      .then((url) => {
        if (!cancelled) setEncoded(url);
      })
      .catch((e: unknown) => console.warn('qr image failed', e));
    return () => {
      cancelled = true;
    };
  }, [props.value, given]);
  const src = given ?? encoded;
  if (!src) return null;
  const size = props.size ?? 128;
  return (
    <img
      src={src}
      alt={props.alt}
      width={size}
      height={size}
      className="rounded-lg border border-zinc-200 bg-white p-1 dark:border-zinc-700"
    />
  );
}
