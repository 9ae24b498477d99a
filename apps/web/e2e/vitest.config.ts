// Browser tests: a real Chromium against the built web UI. Run with `npm run e2e`.
import { defineConfig } from 'vitest/config';
import { WEB_ROOT } from './build-web.ts';

export default defineConfig({
  root: WEB_ROOT,
  test: {
    environment: 'node',
    include: ['e2e/**/*.e2e.ts'],
    globalSetup: ['e2e/build-web.ts'],
    testTimeout: 30_000,
    hookTimeout: 60_000,
    fileParallelism: false,
  },
});
