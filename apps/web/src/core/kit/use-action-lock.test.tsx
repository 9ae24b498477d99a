import { act, cleanup, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { Printer } from 'lucide-react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Button } from './button';
import { useActionLock } from './use-action-lock';

function deferred() {
  let resolve!: () => void;
  const promise = new Promise<void>((r) => {
    resolve = r;
  });
  return { promise, resolve };
}

/** Lets pending promise callbacks run (fake timers leave microtasks alone). */
const flush = () => act(async () => {});

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('useActionLock', () => {
  it('takes a follow-up run as soon as the first settles, while its busy state is still held', async () => {
    const first = deferred();
    const second = deferred();
    const { result } = renderHook(() => useActionLock());
    act(() => void result.current.run(() => first.promise));
    await flush();
    first.resolve();
    await flush();
    let ran = false;
    act(
      () =>
        void result.current.run(() => {
          ran = true;
          return second.promise;
        }),
    );
    expect(ran).toBe(true);
    // The first run's hold ends, but the second still runs: busy stays.
    await act(async () => {
      await vi.advanceTimersByTimeAsync(500);
    });
    expect(result.current.busy).toBe(true);
    second.resolve();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(500);
    });
    expect(result.current.busy).toBe(false);
  });

  it('shows no busy state for an action that settles within two microtask turns', async () => {
    const seen: boolean[] = [];
    const { result } = renderHook(() => {
      const lock = useActionLock();
      seen.push(lock.busy);
      return lock;
    });
    await act(() => result.current.run(() => Promise.resolve()));
    expect(seen).not.toContain(true);
  });

  it('once busy is shown it stays 400 ms, even when the action ends at once', async () => {
    const work = deferred();
    const { result } = renderHook(() => useActionLock());
    let done = false;
    act(() => {
      void result.current
        .run(() => work.promise)
        .then(() => {
          done = true;
        });
    });
    await flush();
    expect(result.current.busy).toBe(true);
    await act(async () => {
      vi.advanceTimersByTime(100);
      work.resolve();
    });
    expect(result.current.busy).toBe(true);
    await act(async () => {
      vi.advanceTimersByTime(299);
    });
    expect(result.current.busy).toBe(true);
    expect(done).toBe(false);
    await act(async () => {
      vi.advanceTimersByTime(1);
    });
    expect(result.current.busy).toBe(false);
    expect(done).toBe(true);
  });

  it('adds no wait to an action that ran longer than 400 ms', async () => {
    const work = deferred();
    const { result } = renderHook(() => useActionLock());
    act(() => {
      void result.current.run(() => work.promise);
    });
    await flush();
    await act(async () => {
      vi.advanceTimersByTime(1000);
      work.resolve();
    });
    expect(result.current.busy).toBe(false);
  });

  it('ignores a second press while the first runs, and takes presses again afterwards', async () => {
    const work = deferred();
    const action = vi.fn(() => work.promise);
    const { result } = renderHook(() => useActionLock());
    act(() => {
      void result.current.run(action);
      void result.current.run(action);
    });
    expect(action).toHaveBeenCalledTimes(1);
    await act(async () => {
      work.resolve();
      vi.advanceTimersByTime(400);
    });
    await act(() => result.current.run(action));
    expect(action).toHaveBeenCalledTimes(2);
  });

  it('a failing action releases the lock and is only logged', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { result } = renderHook(() => useActionLock());
    await act(async () => {
      await result.current.run(() => Promise.reject(new Error('boom')));
      vi.advanceTimersByTime(400);
    });
    expect(log).toHaveBeenCalled();
    const again = vi.fn(() => Promise.resolve());
    await act(() => result.current.run(again));
    expect(again).toHaveBeenCalledTimes(1);
  });
});

describe('Button', () => {
  const show = (ui: React.ReactElement) => render(<MemoryRouter>{ui}</MemoryRouter>);

  it('runs onAction under the lock: disabled and busy while it runs, focus back when it ends', async () => {
    const work = deferred();
    const action = vi.fn(() => work.promise);
    show(<Button onAction={action}>حفظ</Button>);
    const button = screen.getByRole('button', { name: 'حفظ' }) as HTMLButtonElement;
    button.focus();
    fireEvent.click(button);
    fireEvent.click(button);
    await flush();
    expect(action).toHaveBeenCalledTimes(1);
    expect(button.disabled).toBe(true);
    expect(button.getAttribute('aria-busy')).toBe('true');
    // A browser drops focus from a disabled button.
    button.blur();
    await act(async () => {
      work.resolve();
      vi.advanceTimersByTime(400);
    });
    expect(button.disabled).toBe(false);
    expect(document.activeElement).toBe(button);
  });

  it('leaves focus where the user moved it during the action', async () => {
    const work = deferred();
    show(
      <>
        <Button onAction={() => work.promise}>حفظ</Button>
        <input aria-label="ملاحظة" />
      </>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'حفظ' }));
    await flush();
    const note = screen.getByRole('textbox', { name: 'ملاحظة' });
    note.focus();
    await act(async () => {
      work.resolve();
      vi.advanceTimersByTime(400);
    });
    expect(document.activeElement).toBe(note);
  });

  it("holds the caller's busy state at least 400 ms once shown", async () => {
    const view = show(<Button busy>حفظ</Button>);
    const button = screen.getByRole('button', { name: 'حفظ' }) as HTMLButtonElement;
    await act(async () => {
      vi.advanceTimersByTime(50);
    });
    view.rerender(
      <MemoryRouter>
        <Button busy={false}>حفظ</Button>
      </MemoryRouter>,
    );
    expect(button.disabled).toBe(true);
    await act(async () => {
      vi.advanceTimersByTime(350);
    });
    expect(button.disabled).toBe(false);
  });

  it('a soon button is disabled, titled with the suffix and tagged', () => {
    const onClick = vi.fn();
    show(
      <Button soon onClick={onClick}>
        تصدير
      </Button>,
    );
    const button = screen.getByRole('button') as HTMLButtonElement;
    expect(button.disabled).toBe(true);
    expect(button.title).toBe('تصدير — قريباً');
    expect(button.textContent).toBe('تصديرقريباً');
  });

  it('an icon-only button is named and titled by its label', () => {
    show(<Button label="طباعة" icon={Printer} />);
    const button = screen.getByRole('button', { name: 'طباعة' });
    expect(button.title).toBe('طباعة');
  });
});
