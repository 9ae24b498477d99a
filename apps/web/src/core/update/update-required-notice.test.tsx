import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { markBusy } from '@/core/shell/busy-registry';
import { installFakeHost, removeFakeHost, type FakeHost } from '@/lib/host/testing';
import { UpdateRequiredChip, UpdateRequiredNotice } from './update-required-notice';
import { createUpdateStore, type UpdateStore } from './update-store';
import type { VersionRequirement } from './version-requirement';

const REQUIRED: VersionRequirement = {
  required: true,
  current: '0.1.0',
  minimum: '0.2.0',
  downloadUrl: 'https://qalamor.app/win',
};

let host: FakeHost;
let offer: unknown;
let store: UpdateStore;

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  offer = { version: '0.2.0', notes: '' };
  host = installFakeHost({
    update_check: () => offer,
    update_install: () => new Promise(() => undefined),
    open_external: () => null,
  });
  store = createUpdateStore();
});
afterEach(() => {
  cleanup();
  document.body.innerHTML = '';
  removeFakeHost();
});

async function renderNotice(requirement = REQUIRED) {
  const outside = document.createElement('button');
  outside.textContent = 'behind';
  document.body.append(outside);
  await act(async () => {
    render(<UpdateRequiredNotice requirement={requirement} store={store} />);
  });
  return { outside, dialog: screen.queryByRole('alertdialog') };
}

const updateButton = () => screen.getByRole('button', { name: 'حدّث الآن' });
const downloadButton = () => screen.getByRole('button', { name: 'نزّل النسخة الجديدة' });

it('covers the app, asks for a check and takes focus on the update button', async () => {
  const { dialog } = await renderNotice();
  expect(dialog?.getAttribute('aria-modal')).toBe('true');
  expect(screen.getByRole('heading').textContent).toBe('يلزم تحديث قلمور للمتابعة');
  expect(dialog?.textContent).toContain('نسختك 0.1.0 · المطلوب 0.2.0 أو أحدث');
  expect(host.callsOf('update_check')).toHaveLength(1);
  expect(document.activeElement).toBe(updateButton());
  expect(screen.queryByRole('alert')).toBeNull();
});

it('keeps keyboard focus inside', async () => {
  const { outside } = await renderNotice();
  const [first, last] = [updateButton(), downloadButton()];
  last.focus();
  fireEvent.keyDown(last, { key: 'Tab' });
  expect(document.activeElement).toBe(first);
  fireEvent.keyDown(first, { key: 'Tab', shiftKey: true });
  expect(document.activeElement).toBe(last);
  // Focus that escapes (a script, a click behind) is brought back.
  act(() => outside.focus());
  expect(document.activeElement).toBe(first);
});

it('installs from the update button and opens the download URL from the other', async () => {
  await renderNotice();
  await act(async () => {
    fireEvent.click(updateButton());
  });
  expect(host.callsOf('update_install')).toHaveLength(1);
  expect(updateButton().getAttribute('aria-disabled')).toBe('true');
  // Still focusable while installing, so focus does not leave the notice.
  expect(document.activeElement).toBe(updateButton());
  await act(async () => {
    fireEvent.click(downloadButton());
  });
  expect(host.callsOf('open_external')).toEqual([{ url: 'https://qalamor.app/win' }]);
});

it('with nothing to install shows the no-update message and puts download first', async () => {
  offer = null;
  const { dialog } = await renderNotice();
  expect(screen.getByRole('alert').textContent).toBe(
    'لا يتوفر تحديث تلقائي الآن. نزّل أحدث نسخة من qalamor.app/win وثبّتها فوق النسخة الحالية.',
  );
  const buttons = [...(dialog?.querySelectorAll('button') ?? [])].map((b) => b.textContent);
  expect(buttons).toEqual(['نزّل النسخة الجديدة', 'حدّث الآن']);
});

describe('while the app is busy', () => {
  it('shows the chip instead, and the notice once the work ends', async () => {
    let release: () => void = () => undefined;
    act(() => {
      release = markBusy('pos-sale');
    });
    const { dialog } = await renderNotice();
    expect(dialog).toBeNull();
    render(<UpdateRequiredChip requirement={REQUIRED} />);
    expect(screen.getByRole('status').textContent).toBe('يلزم تحديث بعد إنهاء هذه العملية');
    await act(async () => release());
    expect(screen.getByRole('alertdialog')).toBeTruthy();
    expect(screen.queryByRole('status')).toBeNull();
  });
});

it('shows nothing when not required', async () => {
  const { dialog } = await renderNotice({ ...REQUIRED, required: false });
  expect(dialog).toBeNull();
  expect(host.calls).toEqual([]);
});
