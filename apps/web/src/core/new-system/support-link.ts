// The support contact over WhatsApp: the number the back end hands out
// (digits only), else the one of the build settings.
import { config } from '@/lib/core/config';

export function supportDigits(remote: string | null | undefined, fallback: string = config.supportWhatsapp): string {
  const digits = (remote ?? '').replace(/\D/g, '');
  return digits !== '' ? digits : fallback.replace(/\D/g, '');
}

export function supportWhatsappUrl(remote: string | null | undefined, fallback?: string): string {
  return `https://wa.me/${supportDigits(remote, fallback)}`;
}
