import { expect, it } from 'vitest';
import { config } from './config';

it('is frozen and filled from the build settings', () => {
  expect(Object.isFrozen(config)).toBe(true);
  expect(config.apiUrl).not.toMatch(/\/$/);
  expect(config.supabaseAnonKey).toMatch(/^[A-Za-z0-9_]{46}$/);
  expect(config.uiVersion).not.toBe('');
  expect(typeof config.desktop).toBe('boolean');
});
