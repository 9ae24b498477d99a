-- The books: chart of accounts, journal entries with their lines and revisions, document
-- numbering, customers and suppliers, products, warehouses, stock levels and movements,
-- inventory adjustments, cash boxes and bank accounts with transfers, and the settings the
-- posting rules read. Money is BIGINT fils (1 dinar = 1000 fils); quantities are BIGINT
-- thousandths of a unit; dates of documents are yyyy-mm-dd texts (Amman days); times are
-- milliseconds since the epoch. Every table of a company resource carries company_id.

CREATE TABLE books_settings (
  company_id TEXT PRIMARY KEY REFERENCES companies(id) ON DELETE CASCADE,
  allow_negative_stock INTEGER NOT NULL DEFAULT 0,
  block_negative_balance INTEGER NOT NULL DEFAULT 0,
  input_vat_recoverable INTEGER NOT NULL DEFAULT 1,
  vat_period_group TEXT NOT NULL DEFAULT 'odd',
  fiscal_year_start_month INTEGER NOT NULL DEFAULT 1,
  closed_through TEXT,
  updated_at BIGINT NOT NULL
);

-- One counter per company and document type; `next_value` is the sequence number the next
-- document takes. Taken inside the document's write transaction, so numbers have no gaps.
CREATE TABLE number_sequences (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  doc_type TEXT NOT NULL,
  format TEXT,
  next_value BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  PRIMARY KEY (company_id, doc_type)
);

-- `party_kind` is 'customer' for 1130 and every account under it, 'supplier' for 2110 and
-- every account under it, NULL otherwise; kept with the account because the code, type and
-- place of an account with postings never change.
CREATE TABLE accounts (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  code TEXT NOT NULL,
  name TEXT NOT NULL,
  name_en TEXT,
  account_type TEXT NOT NULL,
  parent_id TEXT REFERENCES accounts(id),
  is_header INTEGER NOT NULL DEFAULT 0,
  is_system INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1,
  description TEXT,
  party_kind TEXT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  UNIQUE (company_id, code)
);
CREATE INDEX accounts_by_parent ON accounts (company_id, parent_id);

CREATE TABLE customers (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  is_company INTEGER NOT NULL DEFAULT 1,
  tax_number TEXT,
  national_id TEXT,
  phone TEXT,
  email TEXT,
  contact_person TEXT,
  address TEXT,
  city TEXT,
  website TEXT,
  notes TEXT,
  country_code TEXT NOT NULL DEFAULT 'JO',
  currency TEXT,
  payment_terms INTEGER NOT NULL DEFAULT 30,
  credit_limit BIGINT NOT NULL DEFAULT 0,
  contacts TEXT NOT NULL DEFAULT '[]',
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX customers_by_name ON customers (company_id, name, id);

CREATE TABLE suppliers (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  supplier_type TEXT NOT NULL DEFAULT 'company',
  name TEXT NOT NULL,
  name_ar TEXT,
  supplier_code TEXT NOT NULL,
  tax_number TEXT,
  commercial_reg TEXT,
  contact_person TEXT,
  phone TEXT,
  email TEXT,
  website TEXT,
  country_code TEXT NOT NULL DEFAULT 'JO',
  city TEXT,
  address TEXT,
  payment_terms INTEGER,
  credit_limit BIGINT NOT NULL DEFAULT 0,
  currency TEXT,
  notes TEXT,
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  UNIQUE (company_id, supplier_code)
);
CREATE INDEX suppliers_by_name ON suppliers (company_id, name, id);

-- Prices and cost in fils; `cost` is the weighted-average cost of one unit; `stock_alert_at`
-- in thousandths of a unit.
CREATE TABLE products (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  product_type TEXT NOT NULL,
  name_ar TEXT NOT NULL,
  name TEXT NOT NULL,
  code TEXT,
  barcode TEXT,
  category TEXT,
  unit TEXT NOT NULL,
  description TEXT,
  price BIGINT NOT NULL,
  price_gross BIGINT,
  price_includes_tax INTEGER NOT NULL DEFAULT 0,
  tax_rate INTEGER NOT NULL,
  tax_category TEXT,
  cost BIGINT NOT NULL DEFAULT 0,
  track_stock INTEGER NOT NULL DEFAULT 1,
  stock_alert_at BIGINT NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE UNIQUE INDEX products_code ON products (company_id, code) WHERE code IS NOT NULL;
CREATE UNIQUE INDEX products_barcode ON products (company_id, barcode) WHERE barcode IS NOT NULL;
CREATE INDEX products_by_name ON products (company_id, name_ar, id);

CREATE TABLE warehouses (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name_ar TEXT NOT NULL,
  code TEXT,
  location TEXT,
  notes TEXT,
  is_active INTEGER NOT NULL DEFAULT 1,
  is_default INTEGER NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE UNIQUE INDEX warehouses_code ON warehouses (company_id, code) WHERE code IS NOT NULL;
CREATE INDEX warehouses_by_company ON warehouses (company_id, is_default, name_ar);

CREATE TABLE stock_levels (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  product_id TEXT NOT NULL REFERENCES products(id) ON DELETE CASCADE,
  warehouse_id TEXT NOT NULL REFERENCES warehouses(id),
  quantity BIGINT NOT NULL DEFAULT 0,
  min_qty BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (company_id, product_id, warehouse_id)
);
CREATE INDEX stock_levels_by_warehouse ON stock_levels (company_id, warehouse_id, product_id);

-- `quantity` is signed (in positive, out negative); `quantity_after` is the quantity of that
-- product in that warehouse after the movement. `seq` orders movements within a company.
CREATE TABLE stock_movements (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  seq BIGINT NOT NULL,
  product_id TEXT NOT NULL REFERENCES products(id),
  warehouse_id TEXT NOT NULL REFERENCES warehouses(id),
  movement_type TEXT NOT NULL,
  quantity BIGINT NOT NULL,
  quantity_after BIGINT NOT NULL,
  reference_type TEXT,
  reference_id TEXT,
  notes TEXT,
  movement_date TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  UNIQUE (company_id, seq)
);
CREATE INDEX stock_movements_by_product ON stock_movements (company_id, product_id, seq);
CREATE INDEX stock_movements_by_reference ON stock_movements (company_id, reference_type, reference_id);

CREATE TABLE inventory_adjustments (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  warehouse_id TEXT NOT NULL REFERENCES warehouses(id),
  product_id TEXT NOT NULL REFERENCES products(id),
  direction TEXT NOT NULL,
  quantity BIGINT NOT NULL,
  delta BIGINT NOT NULL,
  unit_cost BIGINT,
  notes TEXT,
  adjustment_date TEXT NOT NULL,
  movement_id TEXT,
  entry_id TEXT,
  created_at BIGINT NOT NULL,
  created_by TEXT
);

-- `status` is 'posted' or 'reversed'; a reversing entry points at the entry it reverses.
CREATE TABLE journal_entries (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  entry_number BIGINT NOT NULL,
  entry_date TEXT NOT NULL,
  description TEXT NOT NULL,
  notes TEXT,
  status TEXT NOT NULL,
  is_auto INTEGER NOT NULL,
  source_type TEXT NOT NULL,
  source_id TEXT,
  source_ref TEXT,
  reversal_of TEXT REFERENCES journal_entries(id),
  reversed_by TEXT,
  total_debit BIGINT NOT NULL,
  total_credit BIGINT NOT NULL,
  revision_count INTEGER NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL,
  created_by TEXT,
  created_by_name TEXT,
  updated_at BIGINT NOT NULL,
  UNIQUE (company_id, entry_number)
);
CREATE INDEX journal_entries_by_date ON journal_entries (company_id, entry_date, entry_number);
CREATE INDEX journal_entries_by_source ON journal_entries (company_id, source_type, source_id);

-- One of debit and credit is zero. `entry_date` repeats the entry's date so that statements
-- as of a date read one index.
CREATE TABLE journal_lines (
  id TEXT PRIMARY KEY,
  entry_id TEXT NOT NULL REFERENCES journal_entries(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  line_no INTEGER NOT NULL,
  account_id TEXT NOT NULL REFERENCES accounts(id),
  debit BIGINT NOT NULL,
  credit BIGINT NOT NULL,
  description TEXT,
  customer_id TEXT,
  supplier_id TEXT,
  cost_center TEXT,
  project_id TEXT,
  entry_date TEXT NOT NULL
);
CREATE INDEX journal_lines_by_entry ON journal_lines (entry_id, line_no);
CREATE INDEX journal_lines_by_date ON journal_lines (company_id, entry_date, account_id, debit, credit);
CREATE INDEX journal_lines_by_account ON journal_lines (company_id, account_id, entry_date, debit, credit);
CREATE INDEX journal_lines_by_customer ON journal_lines (company_id, customer_id, account_id, debit, credit);
CREATE INDEX journal_lines_by_supplier ON journal_lines (company_id, supplier_id, account_id, debit, credit);

-- The state of a manual entry before and after each edit, as JSON texts.
CREATE TABLE journal_revisions (
  id TEXT PRIMARY KEY,
  entry_id TEXT NOT NULL REFERENCES journal_entries(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  revision_no INTEGER NOT NULL,
  edited_at BIGINT NOT NULL,
  edited_by TEXT,
  edited_by_label TEXT,
  reason TEXT NOT NULL,
  old_header TEXT NOT NULL,
  new_header TEXT NOT NULL,
  old_lines TEXT NOT NULL,
  new_lines TEXT NOT NULL,
  changed_fields TEXT NOT NULL,
  UNIQUE (entry_id, revision_no)
);

-- Cash boxes and bank accounts: each one ledger account under 1110 or 1120.
CREATE TABLE treasury_accounts (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  account_id TEXT NOT NULL UNIQUE REFERENCES accounts(id),
  kind TEXT NOT NULL,
  name TEXT NOT NULL,
  is_active INTEGER NOT NULL DEFAULT 1,
  is_default INTEGER NOT NULL DEFAULT 0,
  bank_name TEXT,
  branch TEXT,
  account_number TEXT,
  iban TEXT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX treasury_accounts_by_company ON treasury_accounts (company_id, kind);

CREATE TABLE treasury_transfers (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  reference TEXT NOT NULL,
  transfer_date TEXT NOT NULL,
  from_account_id TEXT NOT NULL REFERENCES treasury_accounts(id),
  to_account_id TEXT NOT NULL REFERENCES treasury_accounts(id),
  amount BIGINT NOT NULL,
  fee BIGINT NOT NULL DEFAULT 0,
  notes TEXT,
  status TEXT NOT NULL,
  entry_id TEXT,
  reversal_entry_id TEXT,
  cancel_reason TEXT,
  cancelled_at BIGINT,
  created_at BIGINT NOT NULL,
  created_by TEXT
);
CREATE INDEX treasury_transfers_by_date ON treasury_transfers (company_id, transfer_date);
