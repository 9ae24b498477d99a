import { describe, expect, it } from 'vitest';
import { hasServiceExtras, serviceDescription, servicePrice, toggleOptionValue, type ServiceProduct } from './service-line';

const hosting: ServiceProduct = {
  price: 10,
  service_periods: [
    { id: 'm', name: 'شهري', price: 12.5 },
    { id: 'y', name: 'سنوي', price: 120, is_active: false },
  ],
  options: [
    {
      id: 'size',
      name: 'الحجم',
      values: [
        { id: 's', value: 'صغير', price_adjustment: 0 },
        { id: 'l', value: 'كبير', price_adjustment: 2.3335 },
      ],
    },
    { id: 'ssl', name: 'شهادة', values: [{ id: 'yes', value: 'SSL', price_adjustment: 1.1 }] },
  ],
};

describe('service lines', () => {
  it.each<[string, string | null, Record<string, string>, number, string]>([
    ['nothing chosen', null, {}, 10, 'استضافة'],
    ['an active period', 'm', {}, 12.5, 'استضافة - شهري'],
    ['an inactive period counts as none', 'y', {}, 10, 'استضافة'],
    ['period and two values, rounded to the fils', 'm', { ssl: 'yes', size: 'l' }, 15.934, 'استضافة - شهري - (كبير, SSL)'],
    ['an unknown value is ignored', null, { size: 'zz' }, 10, 'استضافة'],
  ])('%s', (_name, period, chosen, price, description) => {
    expect(servicePrice(hosting, period, chosen)).toBe(price);
    expect(serviceDescription('استضافة', hosting, period, chosen)).toBe(description);
  });

  it('choosing the chosen value again removes it', () => {
    const once = toggleOptionValue({}, 'size', 'l');
    expect(once).toEqual({ size: 'l' });
    expect(toggleOptionValue(once, 'size', 's')).toEqual({ size: 's' });
    expect(toggleOptionValue(once, 'size', 'l')).toEqual({});
  });

  it('knows which products offer extras', () => {
    expect(hasServiceExtras(hosting)).toBe(true);
    expect(hasServiceExtras({ price: 1, service_periods: [{ id: 'y', name: 'x', price: 1, is_active: false }] })).toBe(false);
    expect(hasServiceExtras({ price: 1 })).toBe(false);
  });
});
