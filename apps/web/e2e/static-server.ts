// Serves a built UI the way the desktop host does: every file under the root
// is a key; a path that is not a key is tried with ".html", else the entry
// document ("/index.html" unless told otherwise) is served; HTML goes out with the UI content policy. The key set
// is read once at start, so no request path ever reaches the file system.
import { readdirSync, readFileSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, relative, sep } from 'node:path';

const MIME: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.webp': 'image/webp',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};

/** The host's UI content policy with the given connect-src sources. */
export function uiContentPolicy(connectSources: readonly string[]): string {
  const connect = ["'self'", ...new Set(connectSources)].join(' ');
  return [
    "default-src 'self'",
    "script-src 'self'",
    "style-src 'self' 'unsafe-inline'",
    "font-src 'self' data:",
    "img-src 'self' data: blob: https:",
    `connect-src ${connect}`,
    "frame-src 'self'",
    "worker-src 'none'",
    "object-src 'none'",
    "base-uri 'self'",
    "form-action 'none'",
    "frame-ancestors 'none'",
  ].join('; ');
}

function collectKeys(root: string): Map<string, string> {
  const keys = new Map<string, string>();
  for (const entry of readdirSync(root, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const file = join(entry.parentPath, entry.name);
    keys.set('/' + relative(root, file).split(sep).join('/'), file);
  }
  return keys;
}

/** Request path to key: query and fragment cut, a trailing "/" dropped. */
export function keyOf(url: string): string {
  const cut = url.search(/[?#]/);
  let path = cut === -1 ? url : url.slice(0, cut);
  while (path.length > 1 && path.endsWith('/')) path = path.slice(0, -1);
  return path;
}

export interface StaticServer {
  readonly origin: string;
  /** Every path requested, in order. */
  readonly requests: readonly string[];
  close(): Promise<void>;
}

export interface StaticServerOptions {
  root: string;
  connectSources: readonly string[];
  /** The document served for a path that is no key; "/index.html" by default. */
  entry?: string;
}

export async function startStaticServer(options: StaticServerOptions): Promise<StaticServer> {
  const keys = collectKeys(options.root);
  const entry = options.entry ?? '/index.html';
  if (!keys.has(entry)) throw new Error(`no ${entry.slice(1)} under ${options.root}: build it first`);
  const policy = uiContentPolicy(options.connectSources);
  const requests: string[] = [];

  const server: Server = createServer((req, res) => {
    const url = req.url ?? '/';
    requests.push(url);
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { allow: 'GET, HEAD' }).end();
      return;
    }
    const wanted = keyOf(url);
    const key = keys.has(wanted) ? wanted : keys.has(`${wanted}.html`) ? `${wanted}.html` : entry;
    let body: Buffer;
    try {
      body = readFileSync(keys.get(key)!);
    } catch {
      res.writeHead(500).end();
      return;
    }
    const type = MIME[extname(key)] ?? 'application/octet-stream';
    const headers: Record<string, string | number> = { 'content-type': type, 'content-length': body.length };
    if (type.startsWith('text/html')) {
      headers['content-security-policy'] = policy;
      headers['cache-control'] = 'no-cache';
    }
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });

  await new Promise<void>((resolveListen, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolveListen());
  });
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    requests,
    close: () =>
      new Promise<void>((resolveClose) => {
        server.closeAllConnections();
        server.close(() => resolveClose());
      }),
  };
}
