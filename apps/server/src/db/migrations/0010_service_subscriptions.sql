-- Recurring services: the periods a service may be sold for (name, months, price) and the
-- subscriptions of customers to them, such as those made from the lines of an invoice.
CREATE TABLE service_periods (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  product_id TEXT NOT NULL REFERENCES products(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  duration_months INTEGER NOT NULL,
  price BIGINT NOT NULL,
  is_active INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX service_periods_by_product ON service_periods (company_id, product_id, position);

-- `status` active, inactive, expired, cancelled; `end_date` none for an open-ended one.
CREATE TABLE customer_subscriptions (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  customer_id TEXT NOT NULL REFERENCES customers(id),
  product_id TEXT NOT NULL REFERENCES products(id),
  invoice_id TEXT,
  period_id TEXT,
  name TEXT NOT NULL,
  billing_cycle TEXT NOT NULL,
  duration_months INTEGER NOT NULL,
  start_date TEXT NOT NULL,
  end_date TEXT,
  price BIGINT NOT NULL,
  notes TEXT,
  status TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX customer_subscriptions_by_customer ON customer_subscriptions (company_id, customer_id);
CREATE INDEX customer_subscriptions_by_invoice ON customer_subscriptions (company_id, invoice_id, product_id);
