// Debian's Chromium driven by playwright-core: no browser download, a fresh
// profile per launch (playwright makes one), quiet background services.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium, type Browser, type BrowserContext, type BrowserContextOptions, type Page } from 'playwright-core';

const ARGS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function executable(path: string): boolean {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

/** QALAMOR_CHROMIUM, else the first chromium on PATH. */
export function findChromium(): string {
  const chosen = process.env.QALAMOR_CHROMIUM;
  if (chosen) return chosen;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      if (dir && executable(candidate)) return candidate;
    }
  }
  throw new Error('Chromium not found: install Debian\'s "chromium" package or set QALAMOR_CHROMIUM');
}

export function launchChromium(): Promise<Browser> {
  const root = process.getuid?.() === 0;
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // The sandbox cannot start as root; everyone else keeps it.
    chromiumSandbox: !root,
    args: root ? [...ARGS, '--no-sandbox'] : ARGS,
  });
}

/** Problems other than reads cancelled because a page was left (by the app or by the test). */
export const unexpected = (problems: string[]) => problems.filter((p) => !p.endsWith('net::ERR_ABORTED'));

export interface WatchedPage {
  context: BrowserContext;
  page: Page;
  /** Script errors, console errors, failed loads and content-policy violations. */
  problems: string[];
}

/**
 * A fresh page that records every problem the tests refuse. The browser reports each
 * answer of 400 and above as a console error; the statuses a test expects are named.
 */
export async function watchedPage(
  browser: Browser,
  options: { context?: BrowserContextOptions; expectedStatuses?: number[] } = {},
): Promise<WatchedPage> {
  const expected = options.expectedStatuses ?? [];
  const context = await browser.newContext(options.context);
  const page = await context.newPage();
  const problems: string[] = [];
  page.on('pageerror', (e) => problems.push(`pageerror: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    const text = m.text();
    if (expected.some((s) => text.includes(`status of ${s}`))) return;
    problems.push(`console: ${text}`);
  });
  page.on('requestfailed', (r) => problems.push(`requestfailed: ${r.url()} ${r.failure()?.errorText ?? ''}`));
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      console.error(`csp: ${e.violatedDirective} ${e.blockedURI}`);
    });
  });
  return { context, page, problems };
}
