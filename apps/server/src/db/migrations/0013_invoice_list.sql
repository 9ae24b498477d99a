-- The invoice list read in the order of an index, and its counts and sums from figures kept as
-- invoices are written rather than from every invoice on every page.
--
-- The invoice list's order (newest date first, then newest made, then id), once for the whole
-- company and once per customer, so that a page and the next one start where the index says.
-- The customer's also holds what the list's filters and counts and a customer's card read
-- (stage, type, due date, number and amounts), so that a search by customer and those
-- figures are read from the index alone.
CREATE INDEX invoices_in_list_order ON invoices (company_id, issue_date DESC, created_at DESC, id);
CREATE INDEX invoices_of_customer_in_list_order ON invoices (company_id, customer_id, issue_date DESC, created_at DESC, id,
  status, invoice_type, due_date, invoice_number, subtotal, tax_amount, total, paid_amount, credited_amount);
DROP INDEX invoices_by_customer;
-- Date ranges read the list's index; one index less to write with every invoice.
DROP INDEX invoices_by_date;
-- A search of one or two digits finds the invoice of that number.
CREATE INDEX invoices_by_number ON invoices (company_id, invoice_number);

-- The invoice list's counts and sums (tabs, headline cards) without reading the invoices:
-- one row per company and kind of invoice, kept by the invoices repository on every write.
-- `is_open` is a posted invoice (not a credit note) with something left to pay, `owing` what
-- is left, `due_date` '' for none; overdue is decided on reading (due_date before today).
CREATE TABLE invoice_tallies (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  status TEXT NOT NULL,
  invoice_type TEXT NOT NULL,
  due_date TEXT NOT NULL,
  is_numbered INTEGER NOT NULL,
  is_open INTEGER NOT NULL,
  invoices BIGINT NOT NULL,
  subtotal BIGINT NOT NULL,
  tax_amount BIGINT NOT NULL,
  total BIGINT NOT NULL,
  owing BIGINT NOT NULL,
  PRIMARY KEY (company_id, status, invoice_type, due_date, is_numbered, is_open)
);
INSERT INTO invoice_tallies (company_id, status, invoice_type, due_date, is_numbered, is_open, invoices, subtotal,
                             tax_amount, total, owing)
SELECT company_id, status, invoice_type, due_date, is_numbered, is_open, COUNT(*), SUM(subtotal), SUM(tax_amount),
       SUM(total), SUM(CASE WHEN is_open = 1 THEN owing ELSE 0 END)
FROM (SELECT company_id, status, invoice_type, COALESCE(due_date, '') AS due_date,
             CASE WHEN invoice_number IS NULL THEN 0 ELSE 1 END AS is_numbered,
             CASE WHEN status IN ('issued', 'sent') AND invoice_type <> 'credit_note'
                       AND total - credited_amount - paid_amount > 0 THEN 1 ELSE 0 END AS is_open,
             subtotal, tax_amount, total, total - credited_amount - paid_amount AS owing
      FROM invoices) k
GROUP BY company_id, status, invoice_type, due_date, is_numbered, is_open;
