// ESLint for the UI, its browser tests, the host's test pages and the build scripts.
// Layers (src/): app/ composes; features are the other top folders (sales/, inventory/, ...);
// core/ and lib/ are shared below them. The import rules keep it that way:
//   - a feature imports another feature only through its public entry: the feature's own
//     index.ts or the index.ts of one of its folders (`@/sales/lines`); app/ may import anything;
//   - core/ imports no feature and not app/;
//   - lib/ imports no feature, no core/, no app/ and no React.
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import js from '@eslint/js';
import { defineConfig } from 'eslint/config';
import { createTypeScriptImportResolver } from 'eslint-import-resolver-typescript';
import importX from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

const root = import.meta.dirname;
const SHARED = new Set(['app', 'core', 'lib', 'styles']);
// Every other folder of src/ is a feature, so a new area is covered without editing this file.
const FEATURES = readdirSync(join(root, 'src'), { withFileTypes: true })
  .filter((d) => d.isDirectory() && !SHARED.has(d.name))
  .map((d) => d.name)
  .sort();

const everything = (folder) => `src/${folder}/**`;
const PUBLIC_ENTRIES = ['src/*/index.ts', 'src/*/index.tsx', 'src/*/*/index.ts', 'src/*/*/index.tsx'];

const layerZones = [
  ...FEATURES.map((feature) => ({
    target: everything(feature),
    from: FEATURES.filter((other) => other !== feature).map(everything),
    except: PUBLIC_ENTRIES,
    message: 'A feature imports another feature only through its index.ts (or the index.ts of one of its folders).',
  })),
  {
    target: everything('core'),
    from: [...FEATURES, 'app'].map(everything),
    message: 'core/ sits below the features and the app: move the shared piece down, or compose it in src/app/.',
  },
  {
    target: everything('lib'),
    from: [...FEATURES, 'app', 'core'].map(everything),
    message: 'lib/ is the bottom layer: it imports nothing from core/, app/ or a feature.',
  },
];

const REACT_PACKAGES = ['react', 'react-dom', 'react-router', '@tanstack/react-query', 'lucide-react'];

export default defineConfig(
  { ignores: ['dist/', 'dist-*/', 'public/fonts/', 'node_modules/'] },
  js.configs.recommended,
  tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx}'],
    plugins: { 'react-hooks': reactHooks, 'import-x': importX },
    settings: {
      'import-x/resolver-next': [createTypeScriptImportResolver({ project: join(root, 'tsconfig.json') })],
    },
    rules: {
      // The two classic hook rules only. The plugin's React Compiler rules (refs, purity,
      // set-state-in-effect, static-components, ...) judge what that compiler could optimise;
      // this UI is not compiled by it, and here they flag stable lookups (an icon from a table,
      // a cached lazy page) and deliberate effects rather than faults.
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      'import-x/no-restricted-paths': ['error', { basePath: root, zones: layerZones }],
      'import-x/no-self-import': 'error',
      // A module cycle can leave a binding undefined while the modules load.
      'import-x/no-cycle': ['error', { ignoreExternal: true }],
    },
  },
  {
    rules: {
      // A leading `_` names what is dropped on purpose (`const { id: _dropped, ...rest } = r`);
      // the early-boot script is ES5 and needs a name in `catch (e)`.
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', destructuredArrayIgnorePattern: '^_', caughtErrors: 'none' },
      ],
    },
  },
  {
    files: ['src/lib/**'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          paths: REACT_PACKAGES.map((name) => ({ name, message: 'lib/ is plain TypeScript: React code lives in core/ or a feature.' })),
          patterns: [{ group: ['react/*', 'react-dom/*'], message: 'lib/ is plain TypeScript: React code lives in core/ or a feature.' }],
        },
      ],
      'no-restricted-syntax': [
        'error',
        { selector: 'JSXElement, JSXFragment', message: 'lib/ is plain TypeScript: React code lives in core/ or a feature.' },
      ],
    },
  },
  {
    files: ['src/**', 'host-fixtures/**', 'e2e/fixtures/**', 'public/**'],
    languageOptions: { globals: globals.browser },
  },
  {
    files: ['e2e/**/*.ts', 'scripts/**', '*.config.ts', 'host-fixtures/vite.config.ts', 'e2e/vitest.config.ts'],
    languageOptions: { globals: globals.node },
  },
);
