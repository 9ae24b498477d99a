import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { BannerStack } from '@/core/shell/banner-stack';
import { markBusy } from '@/core/shell/busy-registry';
import { installFakeHost, removeFakeHost, type FakeHost } from '@/lib/host/testing';
import { UpdateBanner } from './update-banner';
import { createUpdateStore, type UpdateStore } from './update-store';

let offer: unknown;
let host: FakeHost;
let store: UpdateStore;

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  offer = { version: '0.2.0', notes: '' };
  host = installFakeHost({
    update_check: () => offer,
    update_install: () => {
      throw { code: 'install_failed', detail: 'signature mismatch' };
    },
    open_external: () => null,
  });
  store = createUpdateStore();
});
afterEach(() => {
  cleanup();
  removeFakeHost();
});

function renderShell() {
  render(
    <>
      <BannerStack />
      <UpdateBanner store={store} />
    </>,
  );
}

function expand() {
  fireEvent.click(screen.getByRole('button', { expanded: false }));
}

it('offers an available update in the banner stack', async () => {
  renderShell();
  expect(screen.queryByRole('region')).toBeNull();
  await act(() => store.check());
  expect(screen.getByRole('button', { expanded: false }).textContent).toContain('يتوفر إصدار جديد من قلمور');
  expand();
  expect(screen.getByText((_, el) => el?.tagName === 'P' && el.textContent === 'يتوفر إصدار جديد من قلمور (0.2.0)')).toBeTruthy();
});

it('dismissing hides that version only; a newer one shows again', async () => {
  renderShell();
  await act(() => store.check());
  expand();
  const close = screen.getByRole('button', { name: 'إخفاء التذكير' });
  expect(close.getAttribute('title')).toBe('إخفاء حتى تشغيل التطبيق مرة أخرى');
  fireEvent.click(close);
  expect(screen.queryByRole('region')).toBeNull();

  await act(() => store.check());
  expect(screen.queryByRole('region')).toBeNull();

  offer = { version: '0.3.0', notes: '' };
  await act(() => store.check());
  expect(screen.getByRole('region').textContent).toContain('(0.3.0)');
});

it('holds the install back while the app is busy', async () => {
  renderShell();
  await act(() => store.check());
  expand();
  const update = () => screen.getByRole('button', { name: 'حدّث الآن' }) as HTMLButtonElement;
  expect(update().disabled).toBe(false);
  let release: () => void = () => undefined;
  act(() => {
    release = markBusy('pos-cart');
  });
  expect(screen.getByText('أنهِ العملية الحالية أولاً')).toBeTruthy();
  expect(update().disabled).toBe(true);
  act(() => release());
  expect(screen.queryByText('أنهِ العملية الحالية أولاً')).toBeNull();
  expect(update().disabled).toBe(false);
});

it('after a failed install shows its message and a way to the download page', async () => {
  renderShell();
  await act(() => store.check());
  expand();
  await act(async () => {
    fireEvent.click(screen.getByRole('button', { name: 'حدّث الآن' }));
    await store.install();
  });
  const region = screen.getByRole('region');
  expect(within(region).getByRole('alert').textContent).toBe(
    'تعذّر تثبيت التحديث. حاول مرة أخرى، أو نزّل أحدث نسخة من qalamor.app/download.',
  );
  await act(async () => {
    fireEvent.click(within(region).getByRole('button', { name: 'نزّل من qalamor.app/download' }));
  });
  expect(host.callsOf('open_external')).toEqual([{ url: 'https://qalamor.app/download' }]);
});
