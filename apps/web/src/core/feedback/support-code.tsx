// "رمز الدعم": the short request id under a server-side error, with a copy button.
import { supportRequestId } from '@/lib/api/error-rules';
import { copyText } from './copy-text';
import { COPIED_AR, COPY_AR, COPY_FAILED_AR, COPY_FULL_CODE_AR, SUPPORT_CODE_LABEL_AR } from './strings';
import { toast } from './toast-store';

export function SupportCode({ error, className }: { error: unknown; className?: string }) {
  const id = supportRequestId(error);
  if (!id) return null;
  const copy = async () => {
    if (await copyText(id)) toast.success(COPIED_AR);
    else toast.error(COPY_FAILED_AR);
  };
  return (
    <p className={`flex items-center gap-2 text-xs text-zinc-500 dark:text-zinc-400 ${className ?? ''}`}>
      <span>
        {SUPPORT_CODE_LABEL_AR}
        <bdi dir="ltr" className="font-mono tabular-nums">
          {id.slice(0, 8)}
        </bdi>
      </span>
      <button
        type="button"
        aria-label={COPY_FULL_CODE_AR}
        className="rounded border border-zinc-300 px-1.5 py-0.5 hover:bg-zinc-100 dark:border-zinc-600 dark:hover:bg-zinc-800"
        onClick={() => void copy()}
      >
        {COPY_AR}
      </button>
    </p>
  );
}
