import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { followUrl, installExternalLinks, isSameApp, openExternal } from './external-links';
import { OPEN_FAILED_AR } from './strings';
import { installFakeHost, removeFakeHost, type FakeHost } from './testing';
import { setHostToaster, type HostToast } from './toast-seam';

let toasts: HostToast[];
let disconnect: () => void;
beforeEach(() => {
  toasts = [];
  disconnect = setHostToaster((t) => toasts.push(t));
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  disconnect();
  removeFakeHost();
  document.body.innerHTML = '';
});

async function settle(): Promise<void> {
  await new Promise((done) => setTimeout(done, 0));
}

describe('openExternal', () => {
  it.each([
    ['https://qalamor.app/help', 'https://qalamor.app/help'],
    ['mailto:a@b.jo?subject=x', 'mailto:a@b.jo?subject=x'],
    ['tel:+962790000000', 'tel:+962790000000'],
  ])('hands %s to the host', async (url, sent) => {
    const host = installFakeHost({ open_external: () => null });
    await expect(openExternal(url)).resolves.toBe(true);
    expect(host.callsOf('open_external')).toEqual([{ url: sent }]);
  });

  it.each(['http://example.com/', 'ftp://example.com/', 'javascript:alert(1)', 'data:text/html,x'])(
    'does not ask the host about %s',
    async (url) => {
      const host = installFakeHost({ open_external: () => null });
      await expect(openExternal(url)).resolves.toBe(false);
      expect(host.calls).toEqual([]);
      expect(toasts).toEqual([]);
    },
  );

  it.each([
    ['a refused URL', 'url_not_allowed', [{ tone: 'error', message: OPEN_FAILED_AR }]],
    ['an opener failure', 'no handler for https', [{ tone: 'error', message: OPEN_FAILED_AR }]],
    ['a declined confirmation', 'cancelled', []],
  ])('%s gives false and shows %j', async (_label, hostError, want) => {
    installFakeHost({
      open_external: () => {
        throw hostError;
      },
    });
    await expect(openExternal('https://example.com/')).resolves.toBe(false);
    expect(toasts).toEqual(want);
  });
});

it('isSameApp compares protocol and host', () => {
  const here = { protocol: 'qalamor:', host: 'localhost', href: 'qalamor://localhost/c/1' };
  expect(isSameApp(new URL('qalamor://localhost/c/2/invoices'), here)).toBe(true);
  expect(isSameApp(new URL('https://localhost/c/2'), here)).toBe(false);
  expect(isSameApp(new URL('qalamor://app/c/2'), here)).toBe(false);
});

it('followUrl assigns same-app URLs and opens others outside', async () => {
  const host = installFakeHost({ open_external: () => null });
  const place = { protocol: 'http:', host: 'localhost:3000', href: 'http://localhost:3000/', assign: vi.fn(), replace: vi.fn() };
  followUrl('/c/1/dashboard', 'replace', place);
  followUrl('https://qalamor.app/', 'assign', place);
  await settle();
  expect(place.replace).toHaveBeenCalledWith('http://localhost:3000/c/1/dashboard');
  expect(place.assign).not.toHaveBeenCalled();
  expect(host.callsOf('open_external')).toEqual([{ url: 'https://qalamor.app/' }]);
});

describe('installExternalLinks', () => {
  let host: FakeHost;
  let undo: () => void;
  let popstates: PopStateEvent[];
  let preventedBeforeDefault = false;
  const onPop = (e: PopStateEvent) => popstates.push(e);
  // Last in line: notes what the interception did, then keeps jsdom from
  // trying to follow the link itself.
  const lastHandler = (e: Event) => {
    preventedBeforeDefault = e.defaultPrevented;
    e.preventDefault();
  };

  beforeEach(() => {
    window.history.replaceState({ usr: null, key: 'start', idx: 3 }, '', '/c/1/dashboard');
    host = installFakeHost({ open_external: () => null });
    popstates = [];
    window.addEventListener('popstate', onPop);
    window.addEventListener('click', lastHandler);
    window.addEventListener('auxclick', lastHandler);
    undo = installExternalLinks();
  });
  afterEach(() => {
    undo();
    window.removeEventListener('popstate', onPop);
    window.removeEventListener('click', lastHandler);
    window.removeEventListener('auxclick', lastHandler);
  });

  function link(href: string, attrs: Record<string, string> = {}): HTMLElement {
    const a = document.createElement('a');
    a.setAttribute('href', href);
    for (const [k, v] of Object.entries(attrs)) a.setAttribute(k, v);
    const inner = document.createElement('span');
    inner.textContent = 'link';
    a.append(inner);
    document.body.append(a);
    return inner;
  }

  /** Whether the interception prevented the browser's own handling. */
  function press(target: HTMLElement, init: MouseEventInit, type = 'click'): boolean {
    preventedBeforeDefault = false;
    target.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, ...init }));
    return preventedBeforeDefault;
  }

  it('leaves a plain click on an in-app link to the router', () => {
    const prevented = press(link('/c/1/invoices'), { button: 0 });
    expect(prevented).toBe(false);
    expect(popstates).toEqual([]);
  });

  it.each<[string, Record<string, string>, MouseEventInit, string]>([
    ['Ctrl+click', {}, { button: 0, ctrlKey: true }, 'click'],
    ['Meta+click', {}, { button: 0, metaKey: true }, 'click'],
    ['Shift+click', {}, { button: 0, shiftKey: true }, 'click'],
    ['middle click', {}, { button: 1 }, 'auxclick'],
    ['target=_blank', { target: '_blank' }, { button: 0 }, 'click'],
  ])('%s on an in-app link stays in this window', (_label, attrs, init, type) => {
    const prevented = press(link('/c/1/invoices?q=x', attrs), init, type);
    expect(prevented).toBe(true);
    expect(window.location.pathname + window.location.search).toBe('/c/1/invoices?q=x');
    expect(window.history.state).toMatchObject({ usr: null, idx: 4 });
    expect(window.history.state.key).not.toBe('start');
    expect(popstates).toHaveLength(1);
    expect(popstates[0]?.state).toEqual(window.history.state);
    expect(host.calls).toEqual([]);
  });

  it.each<[string, MouseEventInit, string]>([
    ['a click', { button: 0 }, 'click'],
    ['a middle click', { button: 1 }, 'auxclick'],
    ['a target=_blank click', { button: 0 }, 'click'],
  ])('%s on an outside link opens it through the host', async (_label, init, type) => {
    const prevented = press(link('https://wa.me/962790000000', { target: '_blank' }), init, type);
    expect(prevented).toBe(true);
    await settle();
    expect(host.callsOf('open_external')).toEqual([{ url: 'https://wa.me/962790000000' }]);
  });

  it.each<[string, string, Record<string, string>, MouseEventInit, string]>([
    ['a right click', 'https://wa.me/1', {}, { button: 2 }, 'auxclick'],
    ['a download link', 'https://qalamor.app/a.pdf', { download: '' }, { button: 0 }, 'click'],
    ['a javascript: link', 'javascript:void(0)', {}, { button: 0 }, 'click'],
    ['a blob: link', 'blob:http://localhost:3000/1', {}, { button: 0 }, 'click'],
  ])('ignores %s', async (_label, href, attrs, init, type) => {
    const prevented = press(link(href, attrs), init, type);
    expect(prevented).toBe(false);
    await settle();
    expect(host.calls).toEqual([]);
  });

  it('ignores anchors without href', () => {
    const a = document.createElement('a');
    document.body.append(a);
    expect(press(a, { button: 0 })).toBe(false);
  });

  it('replaces window.open: outside URLs go to the host, in-app ones stay, nothing opens', async () => {
    expect(window.open('https://maps.google.com/?q=amman')).toBeNull();
    expect(window.open('/c/1/products', '_blank')).toBeNull();
    expect(window.open('')).toBeNull();
    expect(window.open('about:blank')).toBeNull();
    expect(window.open('javascript:alert(1)')).toBeNull();
    await settle();
    expect(host.callsOf('open_external')).toEqual([{ url: 'https://maps.google.com/?q=amman' }]);
    expect(window.location.pathname).toBe('/c/1/products');
    expect(popstates).toHaveLength(1);
  });

  it('undo restores window.open and stops intercepting', async () => {
    const open = window.open;
    undo();
    expect(window.open).not.toBe(open);
    const prevented = press(link('https://wa.me/1'), { button: 0 });
    expect(prevented).toBe(false);
    await settle();
    expect(host.calls).toEqual([]);
    undo = installExternalLinks();
  });
});
