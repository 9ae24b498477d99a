-- Sales documents: invoices (standard invoices, debit notes and credit notes) with their
-- lines and history, quotes with their lines, customer receipts (as far as invoices are paid
-- by them), the company's JoFotara link (the secret sealed, never in clear) and every
-- submission to JoFotara by its request id. Money in fils, quantities in thousandths,
-- percentages of discounts in thousandths of a point.
--
-- An invoice's `status` is its stage (draft, issued, sent, cancelled); paid, partly paid,
-- overdue and credited follow from its figures and the day. A draft with a number is a
-- document JoFotara turned down (or did not answer): it keeps that number. `uuid` is the
-- unguessable token of its share link.
CREATE TABLE invoices (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  uuid TEXT NOT NULL UNIQUE,
  invoice_type TEXT NOT NULL,
  status TEXT NOT NULL,
  invoice_number BIGINT,
  invoice_reference TEXT,
  issue_date TEXT NOT NULL,
  due_date TEXT,
  customer_id TEXT REFERENCES customers(id),
  customer_name TEXT,
  customer_tax_number TEXT,
  payment_type TEXT NOT NULL,
  cash_account_id TEXT,
  invoice_locale TEXT NOT NULL DEFAULT 'local',
  notes TEXT,
  warehouse_id TEXT,
  discount_type TEXT,
  discount_value BIGINT,
  gross BIGINT NOT NULL DEFAULT 0,
  line_discount BIGINT NOT NULL DEFAULT 0,
  invoice_discount BIGINT NOT NULL DEFAULT 0,
  subtotal BIGINT NOT NULL DEFAULT 0,
  tax_amount BIGINT NOT NULL DEFAULT 0,
  total BIGINT NOT NULL DEFAULT 0,
  paid_amount BIGINT NOT NULL DEFAULT 0,
  credited_amount BIGINT NOT NULL DEFAULT 0,
  stock_applied INTEGER NOT NULL DEFAULT 0,
  restock INTEGER NOT NULL DEFAULT 0,
  original_invoice_id TEXT,
  original_reference TEXT,
  original_uuid TEXT,
  original_total BIGINT,
  original_kind TEXT,
  post_to_books INTEGER NOT NULL DEFAULT 1,
  not_posted_reason TEXT,
  jofotara_status TEXT NOT NULL DEFAULT 'not_submitted',
  jofotara_error TEXT,
  jofotara_unknown_at BIGINT,
  jofotara_uuid TEXT,
  jofotara_qr TEXT,
  jofotara_submitted_at BIGINT,
  quote_id TEXT,
  issued_at BIGINT,
  sent_at BIGINT,
  cancelled_at BIGINT,
  cancel_reason TEXT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  created_by TEXT
);
CREATE INDEX invoices_by_date ON invoices (company_id, issue_date, invoice_number);
CREATE INDEX invoices_by_customer ON invoices (company_id, customer_id, issue_date);
CREATE INDEX invoices_by_original ON invoices (company_id, original_invoice_id);

CREATE TABLE invoice_lines (
  id TEXT PRIMARY KEY,
  invoice_id TEXT NOT NULL REFERENCES invoices(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  line_no INTEGER NOT NULL,
  product_id TEXT,
  description TEXT NOT NULL,
  quantity BIGINT NOT NULL,
  unit_price BIGINT NOT NULL,
  tax_rate INTEGER NOT NULL,
  tax_category TEXT,
  unit TEXT,
  discount_type TEXT,
  discount_value BIGINT,
  own_discount BIGINT NOT NULL DEFAULT 0,
  invoice_share BIGINT NOT NULL DEFAULT 0,
  discount_amount BIGINT NOT NULL DEFAULT 0,
  gross BIGINT NOT NULL,
  line_total BIGINT NOT NULL,
  tax_amount BIGINT NOT NULL,
  original_item_id TEXT
);
CREATE INDEX invoice_lines_by_invoice ON invoice_lines (invoice_id, line_no);
CREATE INDEX invoice_lines_by_original ON invoice_lines (company_id, original_item_id);

-- What happened to a document, for its history.
CREATE TABLE invoice_events (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  invoice_id TEXT NOT NULL,
  seq INTEGER NOT NULL,
  kind TEXT NOT NULL,
  detail TEXT,
  user_id TEXT,
  user_label TEXT,
  created_at BIGINT NOT NULL
);
CREATE INDEX invoice_events_by_invoice ON invoice_events (company_id, invoice_id, seq);

-- `status` draft, sent, accepted, rejected, converted (expired follows from the date).
CREATE TABLE quotes (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  uuid TEXT NOT NULL UNIQUE,
  quote_number BIGINT NOT NULL,
  quote_reference TEXT NOT NULL,
  status TEXT NOT NULL,
  issue_date TEXT NOT NULL,
  expiry_date TEXT,
  customer_id TEXT NOT NULL REFERENCES customers(id),
  notes TEXT,
  terms_conditions TEXT,
  discount_type TEXT,
  discount_value BIGINT,
  gross BIGINT NOT NULL DEFAULT 0,
  line_discount BIGINT NOT NULL DEFAULT 0,
  invoice_discount BIGINT NOT NULL DEFAULT 0,
  subtotal BIGINT NOT NULL DEFAULT 0,
  tax_amount BIGINT NOT NULL DEFAULT 0,
  total BIGINT NOT NULL DEFAULT 0,
  converted_invoice_id TEXT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  created_by TEXT
);
CREATE INDEX quotes_by_date ON quotes (company_id, issue_date, quote_number);

CREATE TABLE quote_lines (
  id TEXT PRIMARY KEY,
  quote_id TEXT NOT NULL REFERENCES quotes(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  line_no INTEGER NOT NULL,
  product_id TEXT,
  description TEXT NOT NULL,
  quantity BIGINT NOT NULL,
  unit_price BIGINT NOT NULL,
  tax_rate INTEGER NOT NULL,
  tax_category TEXT,
  unit TEXT,
  discount_type TEXT,
  discount_value BIGINT,
  own_discount BIGINT NOT NULL DEFAULT 0,
  invoice_share BIGINT NOT NULL DEFAULT 0,
  discount_amount BIGINT NOT NULL DEFAULT 0,
  gross BIGINT NOT NULL,
  line_total BIGINT NOT NULL,
  tax_amount BIGINT NOT NULL
);
CREATE INDEX quote_lines_by_quote ON quote_lines (quote_id, line_no);

-- Money received from a customer; `invoice_id` the invoice it settles, none for an advance.
CREATE TABLE receipts (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  voucher_reference TEXT NOT NULL,
  customer_id TEXT NOT NULL REFERENCES customers(id),
  invoice_id TEXT,
  amount BIGINT NOT NULL,
  payment_method TEXT NOT NULL,
  payment_date TEXT NOT NULL,
  cash_account_id TEXT NOT NULL,
  reference_number TEXT,
  notes TEXT,
  status TEXT NOT NULL,
  entry_id TEXT,
  cancelled_at BIGINT,
  cancel_reason TEXT,
  created_at BIGINT NOT NULL,
  created_by TEXT
);
CREATE INDEX receipts_by_invoice ON receipts (company_id, invoice_id);
CREATE INDEX receipts_by_customer ON receipts (company_id, customer_id, payment_date);

CREATE TABLE jofotara_links (
  company_id TEXT PRIMARY KEY REFERENCES companies(id) ON DELETE CASCADE,
  environment TEXT NOT NULL,
  client_id TEXT,
  income_source_sequence TEXT,
  sealed_secret TEXT,
  updated_at BIGINT NOT NULL
);

-- Every submission by its request id: a request id seen again is answered with what it got,
-- so a retried send never reaches JoFotara twice.
CREATE TABLE jofotara_submissions (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  invoice_id TEXT NOT NULL,
  request_id TEXT NOT NULL,
  outcome TEXT NOT NULL,
  detail TEXT,
  retry_reason TEXT,
  user_id TEXT,
  created_at BIGINT NOT NULL,
  UNIQUE (company_id, request_id)
);
CREATE INDEX jofotara_submissions_by_invoice ON jofotara_submissions (company_id, invoice_id, created_at);
