-- Lighter writes: indexes of columns that most rows leave empty hold only the rows that fill
-- them (a journal line names a party only on receivable and payable accounts, an invoice an
-- original only as a credit note, a line an original line only on a credit note), and the
-- party indexes no longer carry amounts, which the running balances now keep.
DROP INDEX journal_lines_by_customer;
DROP INDEX journal_lines_by_supplier;
CREATE INDEX journal_lines_by_customer ON journal_lines (company_id, customer_id) WHERE customer_id IS NOT NULL;
CREATE INDEX journal_lines_by_supplier ON journal_lines (company_id, supplier_id) WHERE supplier_id IS NOT NULL;
DROP INDEX invoices_by_original;
CREATE INDEX invoices_by_original ON invoices (company_id, original_invoice_id) WHERE original_invoice_id IS NOT NULL;
DROP INDEX invoice_lines_by_original;
CREATE INDEX invoice_lines_by_original ON invoice_lines (company_id, original_item_id) WHERE original_item_id IS NOT NULL;
