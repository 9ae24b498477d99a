-- Fewer indexes to write with every invoice and line: the dashboard's reads are served by the
-- indexes the documents already have, widened by the columns those reads take.
--
-- An invoice's lines in order, with what the period's best sellers sum, from the index alone.
DROP INDEX invoice_lines_dashboard;
DROP INDEX invoice_lines_by_invoice;
CREATE INDEX invoice_lines_by_invoice ON invoice_lines (invoice_id, line_no, product_id, quantity, line_total, tax_amount);
-- The list's order also holds what the period's sales by day read (stage, type, payment, total).
DROP INDEX invoices_dashboard_by_day;
DROP INDEX invoices_in_list_order;
CREATE INDEX invoices_in_list_order ON invoices (company_id, issue_date DESC, created_at DESC, id,
  status, invoice_type, payment_type, total);
