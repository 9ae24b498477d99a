// Builds the host test pages (index.html: the device settings page, receipt.html:
// the receipt renderer, text.html: Arabic samples in the UI's face) as a desktop build with the app's own modules, into
// dist-host-fixtures/ for the desktop tests' fixture host. Never into dist/.
//   npx vite build --config host-fixtures/vite.config.ts [--outDir DIR]
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import tailwindcss from '@tailwindcss/vite';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';
import { FIXTURE_CONFIG } from '../e2e/build-fixture.ts';

const HERE = dirname(fileURLToPath(import.meta.url));
const WEB_ROOT = resolve(HERE, '..');

export default defineConfig({
  envDir: false,
  root: HERE,
  base: '/',
  mode: 'production',
  logLevel: 'warn',
  publicDir: join(WEB_ROOT, 'public'),
  plugins: [react(), tailwindcss()],
  resolve: { alias: { '@': join(WEB_ROOT, 'src') } },
  // Inside the host, like the product's desktop build; the pages never reach the API.
  define: { __QALAMOR_CONFIG__: JSON.stringify({ ...FIXTURE_CONFIG, desktop: true }) },
  build: {
    outDir: join(WEB_ROOT, 'dist-host-fixtures'),
    emptyOutDir: true,
    assetsDir: 'assets',
    rolldownOptions: {
      input: { index: join(HERE, 'index.html'), receipt: join(HERE, 'receipt.html'), text: join(HERE, 'text.html') },
    },
  },
});
