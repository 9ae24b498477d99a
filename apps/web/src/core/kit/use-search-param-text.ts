// The search text of a list, kept in a URL parameter: the field follows the
// keyboard at once, the URL 300 ms after the last keystroke (replacing the
// history entry), and back/forward steps flow back into the field. The value
// searched for has its digits read as number entry reads them.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { useSearchParams } from 'react-router';
import { searchText } from '@/lib/text/arabic';

export const SEARCH_WRITE_DELAY_MS = 300;

/**
 * `[text, setText, value]`: the field's text, its setter, and the value in
 * the URL, trimmed and with ASCII digits (what the list should filter by).
 */
export function useSearchParamText(name = 'q'): [string, (text: string) => void, string] {
  const [params, setParams] = useSearchParams();
  const value = searchText(params.get(name) ?? '');
  const [text, setTextState] = useState(value);

  // The setter of the latest render: its updater reads the params of that render.
  const latestSet = useRef(setParams);
  useLayoutEffect(() => {
    latestSet.current = setParams;
  });
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const written = useRef<string | null>(null);
  const seen = useRef(value);

  useEffect(() => {
    if (value === seen.current) return;
    seen.current = value;
    if (written.current === value) {
      written.current = null;
      return;
    }
    // Changed from outside (back/forward, a link): the URL wins over pending typing.
    if (timer.current !== null) {
      clearTimeout(timer.current);
      timer.current = null;
    }
    written.current = null;
    setTextState(value);
  }, [value]);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  const setText = useCallback(
    (next: string) => {
      setTextState(next);
      if (timer.current !== null) clearTimeout(timer.current);
      timer.current = setTimeout(() => {
        timer.current = null;
        const trimmed = searchText(next);
        if (trimmed === seen.current) return;
        written.current = trimmed;
        latestSet.current(
          (prev) => {
            const out = new URLSearchParams(prev);
            if (trimmed === '') out.delete(name);
            else out.set(name, trimmed);
            return out;
          },
          { replace: true },
        );
      }, SEARCH_WRITE_DELAY_MS);
    },
    [name],
  );

  return [text, setText, value];
}
