import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { companyResource, mountCompanyPage } from '@/sales/testing';
import { JoFotaraSettingsPage } from './jofotara-settings-page';

const SECRET = 'sk-live-9f8e7d6c5b4a';
const STORED = {
  environment: 'testing',
  client_id: 'client-77',
  income_source_sequence: null,
  has_secret: true,
  status_available: true,
  linked: true,
  updated_at: '2026-03-01T09:30:00Z',
};

beforeEach(() => clearToasts());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const mount = (role = 'owner') => mountCompanyPage('settings/jofotara', 'settings/jofotara', <JoFotaraSettingsPage />, { role });
const secretField = () => screen.getByLabelText('المفتاح السري (Secret Key)') as HTMLInputElement;
const saveButton = () => screen.getByRole('button', { name: 'حفظ' }) as HTMLButtonElement;

it('tells a role without the right who edits the link, and asks nothing', async () => {
  const seen = stubFetch(() => json(200, STORED));
  mount('accountant');
  expect(screen.getByText('هذا القسم للمالك والمدير')).toBeTruthy();
  expect(screen.getByText('ربط الفوترة الوطنية يعدّله من يملك صلاحية «إعدادات JoFotara».')).toBeTruthy();
  await new Promise((r) => setTimeout(r, 0));
  expect(seen).toHaveLength(0);
});

it('a new environment needs a new secret; the typed secret is sent once and then found nowhere', async () => {
  let state: Record<string, unknown> = STORED;
  const puts: unknown[] = [];
  const seen = stubFetch(async (req) => {
    if (req.method === 'PUT') {
      const body = JSON.parse(String(req.body));
      puts.push(body);
      // A careless back end echoing the secret must not get it into the cache.
      state = { ...STORED, environment: body.environment, updated_at: '2026-03-10T08:00:00Z', secret_key: body.secret_key };
      return json(200, state);
    }
    return json(200, state);
  });
  const view = mount();
  await screen.findByText('الربط مكتمل');
  expect(secretField().placeholder).toBe('تم الحفظ — اتركه فارغاً للإبقاء عليه');
  expect(secretField().type).toBe('password');
  expect(secretField().getAttribute('autocomplete')).toBe('new-password');
  expect(saveButton().disabled).toBe(true);

  fireEvent.click(screen.getByRole('radio', { name: 'البيئة الحقيقية (Production)' }));
  expect(screen.getByText('غيّرت البيئة: اكتب المفتاح السري الخاص بالبيئة الجديدة، فالمحفوظ صدر للبيئة السابقة.')).toBeTruthy();
  expect(saveButton().disabled).toBe(true);
  expect((screen.getByRole('button', { name: 'إظهار المفتاح' }) as HTMLButtonElement).disabled).toBe(true);

  fireEvent.change(secretField(), { target: { value: SECRET } });
  fireEvent.click(screen.getByRole('button', { name: 'إظهار المفتاح' }));
  expect(secretField().type).toBe('text');
  expect(screen.getByText('تغييرات غير محفوظة')).toBeTruthy();
  fireEvent.click(saveButton());

  await waitFor(() => expect(getToasts().map((t) => t.text)).toContain('تم الحفظ بنجاح'));
  expect(puts).toEqual([{ client_id: 'client-77', environment: 'production', income_source_sequence: null, secret_key: SECRET }]);
  expect(secretField().value).toBe('');
  expect(secretField().type).toBe('password');
  const cached = JSON.stringify([
    view.client
      .getQueryCache()
      .getAll()
      .map((q) => q.state.data),
    view.client
      .getMutationCache()
      .getAll()
      .map((m) => m.state.variables),
  ]);
  expect(cached).not.toContain(SECRET);
  expect(JSON.stringify(localStorage)).not.toContain(SECRET);
  expect(seen.some((r) => companyResource(r.path) === 'settings/jofotara/state')).toBe(true);
});

it('a save without a typed secret leaves the secret out and shows the field errors of the answer', async () => {
  const puts: Record<string, unknown>[] = [];
  stubFetch(async (req) => {
    if (req.method === 'PUT') {
      puts.push(JSON.parse(String(req.body)));
      return json(422, { code: 'validation', detail_ar: 'راجع الحقول', fields: [{ path: 'client_id', message: 'رمز العميل غير صحيح' }] });
    }
    return json(200, { ...STORED, has_secret: false, linked: false, status_available: false });
  });
  mount();
  await screen.findByText('حالة المفتاح غير متاحة بعد');
  expect(secretField().placeholder).toBe('اتركه فارغاً للإبقاء على المحفوظ');
  fireEvent.change(screen.getByLabelText('رمز العميل (Client ID)'), { target: { value: ' client-78 ' } });
  fireEvent.click(saveButton());
  expect(await screen.findByText('رمز العميل غير صحيح')).toBeTruthy();
  expect(puts).toEqual([{ client_id: 'client-78', environment: 'testing', income_source_sequence: null }]);
});
