// The support code under an e-invoicing outcome: always shown when the answer
// carried a request id, with a copy button.
import { copyText } from '@/core/feedback/copy-text';
import { toast } from '@/core/feedback/toast-store';
import { COPIED, COPY, COPY_FAILED, SUPPORT_CODE } from './strings';

export function RequestCode({ id }: { id: string | null | undefined }) {
  if (!id) return null;
  const copy = async () => {
    if (await copyText(id)) toast.success(COPIED);
    else toast.error(COPY_FAILED);
  };
  return (
    <p className="flex items-center gap-2 text-xs opacity-80">
      <span>
        {SUPPORT_CODE}
        <bdi dir="ltr" className="font-mono tabular-nums">
          {id.slice(0, 8)}
        </bdi>
      </span>
      <button
        type="button"
        className="rounded border border-current/30 px-1.5 py-0.5 hover:bg-black/5 focus-visible:outline-2 focus-visible:outline-brand-600 dark:hover:bg-white/10"
        onClick={() => void copy()}
      >
        {COPY}
      </button>
    </p>
  );
}
