import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { bannerDismissedAt, BANNERS_STORAGE_KEY, clearBannerDismissal, dismissBanner, isBannerDismissed } from './banner-dismissals';
import { BannerStack } from './banner-stack';
import { registerBanner } from './banner-store';

afterEach(() => {
  cleanup();
  localStorage.clear();
});

describe('BannerStack', () => {
  it('is hidden while empty and joins the labels with a count when several', () => {
    render(<BannerStack />);
    expect(screen.queryByRole('region')).toBeNull();

    let removeVerify: () => void = () => undefined;
    let removeUpdate: () => void = () => undefined;
    act(() => {
      removeVerify = registerBanner('verify', { label: 'وثّق بريدك الإلكتروني' });
      removeUpdate = registerBanner('shell-update', { label: 'يتوفر إصدار جديد من قلمور', content: <p>details</p> });
    });
    const line = screen.getByRole('button', { expanded: false });
    expect(line.textContent).toBe('وثّق بريدك الإلكتروني · يتوفر إصدار جديد من قلمور2');
    expect(screen.getByText('details').closest('[hidden]')).not.toBeNull();

    fireEvent.click(line);
    expect(screen.getByRole('button', { expanded: true })).toBe(line);
    expect(screen.getByText('details').closest('[hidden]')).toBeNull();
    // Expanded, each title is shown once: by its banner, not again in the line.
    expect(line.textContent).toBe('التنبيهات2');
    expect(screen.getAllByText('وثّق بريدك الإلكتروني')).toHaveLength(1);

    fireEvent.click(line);
    act(() => removeUpdate());
    expect(line.textContent).toBe('وثّق بريدك الإلكتروني');
    act(() => removeVerify());
    expect(screen.queryByRole('region')).toBeNull();
  });

  it('a stale removal does not take away a newer banner under the same key', () => {
    render(<BannerStack />);
    let first: () => void = () => undefined;
    let second: () => void = () => undefined;
    act(() => {
      first = registerBanner('offline', { label: 'a' });
      second = registerBanner('offline', { label: 'b' });
    });
    act(() => first());
    expect(screen.getByRole('button').textContent).toBe('b');
    act(() => second());
  });
});

describe('dismissals', () => {
  const WEEK = 10080 * 60_000;

  it('are kept per key under qalamor.banners.v1 and last for the given time', () => {
    dismissBanner('verify', 1_000);
    dismissBanner('welcome', 2_000);
    expect(JSON.parse(localStorage.getItem(BANNERS_STORAGE_KEY) ?? '')).toEqual({ verify: 1_000, welcome: 2_000 });
    expect(bannerDismissedAt('verify')).toBe(1_000);
    expect(isBannerDismissed('verify', WEEK, 1_000 + WEEK - 1)).toBe(true);
    expect(isBannerDismissed('verify', WEEK, 1_000 + WEEK)).toBe(false);
    expect(isBannerDismissed('other', WEEK, 1_000)).toBe(false);
    clearBannerDismissal('verify');
    expect(bannerDismissedAt('verify')).toBeNull();
    expect(bannerDismissedAt('welcome')).toBe(2_000);
  });

  it.each([['not json'], ['[1,2]'], ['{"verify":"soon"}']])('ignore a stored value of %s', (stored) => {
    localStorage.setItem(BANNERS_STORAGE_KEY, stored);
    expect(bannerDismissedAt('verify')).toBeNull();
    dismissBanner('verify', 5);
    expect(bannerDismissedAt('verify')).toBe(5);
  });

  it('ignore storage that throws', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('denied');
    });
    expect(() => dismissBanner('verify', 5)).not.toThrow();
    expect(isBannerDismissed('verify', WEEK, 6)).toBe(false);
  });
});
