-- What the dashboard reads on every load, each served by an index so that a load costs the
-- rows of its period (or of the invoices still open), not the company's whole history.
--
-- The period's sales and what was paid at issue, by day, read from the index alone; with the
-- lines' own index, the period's best sellers too.
CREATE INDEX invoices_dashboard_by_day ON invoices (company_id, issue_date, status, invoice_type, payment_type, total, id);
-- Invoices by stage and e-invoicing state, counted from the index alone.
CREATE INDEX invoices_dashboard_by_state ON invoices (company_id, status, invoice_type, jofotara_status, credited_amount, total);
-- Posted invoices with something left to pay: ages, overdue amounts and open counts.
CREATE INDEX invoices_dashboard_open ON invoices (company_id, customer_id, due_date, status, total, paid_amount, credited_amount)
  WHERE status IN ('issued', 'sent') AND invoice_type <> 'credit_note' AND total > paid_amount + credited_amount;
CREATE INDEX invoice_lines_dashboard ON invoice_lines (invoice_id, product_id, quantity, line_total, tax_amount);
-- The last document JoFotara turned down.
CREATE INDEX invoices_dashboard_rejected ON invoices (company_id, jofotara_submitted_at)
  WHERE jofotara_status = 'rejected';
CREATE INDEX invoices_dashboard_recent ON invoices (company_id, created_at);
-- Receipts by day.
CREATE INDEX receipts_dashboard_by_day ON receipts (company_id, payment_date, status, amount);
