// How every page reports an outcome.
import { errorText, isAbort } from '@/lib/api/api-error';
import { isTransient } from '@/lib/api/error-rules';
import { UNSURE_SAVE_TOAST_AR } from './strings';
import { toast } from './toast-store';

export type RunResult<T> = { ok: true; value: T } | { ok: false; error: unknown };

/** The toast text of a failure: a transient one may have saved. */
export function failureText(error: unknown, prefix?: string): string {
  const text = isTransient(error) ? UNSURE_SAVE_TOAST_AR : errorText(error);
  return prefix ? `${prefix} — ${text}` : text;
}

export const notify = {
  saved(text: string): void {
    toast.success(text);
  },
  info(text: string): void {
    toast.info(text);
  },
  /** An error toast; an aborted request tells nothing. */
  failed(error: unknown, prefix?: string): void {
    if (isAbort(error)) return;
    toast.error(failureText(error, prefix));
  },
  async run<T>(action: () => Promise<T> | T, successText: string, failurePrefix?: string): Promise<RunResult<T>> {
    try {
      const value = await action();
      toast.success(successText);
      return { ok: true, value };
    } catch (error) {
      notify.failed(error, failurePrefix);
      return { ok: false, error };
    }
  },
};
