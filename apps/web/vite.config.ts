/// <reference types="vitest/config" />
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import tailwindcss from '@tailwindcss/vite';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';
import { parseTarget, uiBuildConfig, type UiBuildConfig } from './scripts/ui-settings.ts';

const webRoot = dirname(fileURLToPath(import.meta.url));

function settingsPath(): string {
  const chosen = process.env.QALAMOR_SETTINGS;
  return chosen ? resolve(chosen) : resolve(webRoot, '../../config/settings.json');
}

function loadUiConfig(): { config: UiBuildConfig; outDir: string } {
  const target = parseTarget(process.env.QALAMOR_TARGET);
  if (!target.ok) throw new Error(`UI build: ${target.error}`);
  const file = settingsPath();
  let json: string;
  try {
    json = readFileSync(file, 'utf8');
  } catch (e) {
    throw new Error(`UI build settings ${file}: cannot be read (${(e as Error).message})`);
  }
  const config = uiBuildConfig(json, target.value);
  if (!config.ok) throw new Error(`UI build settings ${file}: ${config.error}`);
  // The web build goes to its own folder so it can never be embedded by mistake.
  return { config: config.value, outDir: target.value === 'desktop' ? 'dist' : 'dist-web' };
}

// Libraries that every page needs, each in a chunk of its own so the entry
// document preloads them and a UI change does not bust their cache.
const VENDOR_GROUPS = [
  { name: 'react', test: /[\\/]node_modules[\\/](react|react-dom|scheduler)[\\/]/ },
  { name: 'router', test: /[\\/]node_modules[\\/]react-router[\\/]/ },
  { name: 'query', test: /[\\/]node_modules[\\/]@tanstack[\\/]/ },
  { name: 'icons', test: /[\\/]node_modules[\\/]lucide-react[\\/]/ },
];

export default defineConfig(() => {
  const { config, outDir } = loadUiConfig();
  return {
    base: '/',
    plugins: [react(), tailwindcss()],
    resolve: {
      alias: { '@': resolve(webRoot, 'src') },
    },
    define: {
      __QALAMOR_CONFIG__: JSON.stringify(config),
    },
    build: {
      outDir,
      emptyOutDir: true,
      assetsDir: 'assets',
      rolldownOptions: {
        output: {
          codeSplitting: { groups: VENDOR_GROUPS },
        },
      },
    },
    test: {
      environment: 'jsdom',
      include: ['src/**/*.test.{ts,tsx}', 'scripts/**/*.test.ts'],
      restoreMocks: true,
    },
  };
});
