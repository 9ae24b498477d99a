import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { OfflineStrip } from './offline-strip';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

it('shows while the browser reports no network', () => {
  const onLine = vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(true);
  render(<OfflineStrip />);
  expect(screen.queryByRole('status')).toBeNull();
  onLine.mockReturnValue(false);
  act(() => void window.dispatchEvent(new Event('offline')));
  expect(screen.getByRole('status').textContent).toBe(
    'لا يوجد اتصال بالإنترنت. ما تراه آخر ما حُمّل، وأي حفظ سيفشل حتى يعود الاتصال. لا تُعد تحميل الصفحة قبل أن تحفظ.',
  );
  expect(screen.getByText('لا يوجد اتصال بالإنترنت.').tagName).toBe('STRONG');
  onLine.mockReturnValue(true);
  act(() => void window.dispatchEvent(new Event('online')));
  expect(screen.queryByRole('status')).toBeNull();
});
