-- Companies with their profile, tax flags and new-system state, and who works in which
-- company with which role. `permissions` is a JSON list, kept only for custom roles.
CREATE TABLE companies (
  id TEXT PRIMARY KEY,
  name_ar TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  phone TEXT NOT NULL DEFAULT '',
  country_code TEXT NOT NULL DEFAULT 'JO',
  province TEXT NOT NULL DEFAULT '',
  tax_number TEXT NOT NULL DEFAULT '',
  address_ar TEXT NOT NULL DEFAULT '',
  address TEXT NOT NULL DEFAULT '',
  currency TEXT NOT NULL DEFAULT 'JOD',
  timezone TEXT NOT NULL DEFAULT 'Asia/Amman',
  whatsapp TEXT NOT NULL DEFAULT '',
  website TEXT NOT NULL DEFAULT '',
  description TEXT NOT NULL DEFAULT '',
  logo_url TEXT,
  modules TEXT,
  is_sales_tax_registered INTEGER NOT NULL DEFAULT 1,
  gross_pricing INTEGER NOT NULL DEFAULT 0,
  default_tax_rate INTEGER NOT NULL DEFAULT 16,
  use_warehouse_in_sales INTEGER NOT NULL DEFAULT 0,
  jofotara_linked INTEGER NOT NULL DEFAULT 0,
  v2_enabled INTEGER NOT NULL DEFAULT 0,
  v2_self_switch_open INTEGER NOT NULL DEFAULT 1,
  v2_switched_at BIGINT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);

CREATE TABLE memberships (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  role TEXT NOT NULL,
  permissions TEXT,
  created_at BIGINT NOT NULL,
  PRIMARY KEY (company_id, user_id)
);
CREATE INDEX memberships_by_user ON memberships (user_id);
