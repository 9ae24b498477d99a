// The product's public web address printed in the "powered" lines: the host
// of the build's download page.
import { config } from '@/lib/core/config';

export function productSite(): string {
  try {
    return new URL(config.downloadPage).hostname.toLowerCase();
  } catch {
    return '';
  }
}
