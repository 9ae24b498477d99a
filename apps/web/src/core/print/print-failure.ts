// What the print control tells after a failed print.
import { DevicePrintError } from '@/lib/host/printing';
import { RowDocError } from './load-row-doc';
import { PRINT_FAILED_AR } from './strings';

export interface PrintFailure {
  text: string;
  /** The fix is in the device settings page. */
  needsSetup: boolean;
  /** A failure with no message of its own, logged to the console. */
  unknown: boolean;
}

export function printFailure(error: unknown): PrintFailure {
  if (error instanceof DevicePrintError) return { text: error.message, needsSetup: error.needsSetup, unknown: false };
  if (error instanceof RowDocError) return { text: error.message, needsSetup: false, unknown: false };
  return { text: PRINT_FAILED_AR, needsSetup: false, unknown: true };
}
