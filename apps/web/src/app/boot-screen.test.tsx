import { render, screen } from '@testing-library/react';
import { expect, it } from 'vitest';
import { BootScreen } from './boot-screen';

it('shows the product name while busy', () => {
  render(<BootScreen />);
  expect(screen.getByRole('heading', { name: 'قلمور' })).toBeTruthy();
  expect(screen.getByText('جارٍ التحميل…')).toBeTruthy();
  expect(screen.getByRole('main').getAttribute('aria-busy')).toBe('true');
});
