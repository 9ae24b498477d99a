-- Balances read from figures kept as the journal is written, not from the whole history.
--
-- Running balances kept by the posting engine (journal repository), so that a balance costs
-- one read however long the history: per account and day (`is_closing` apart, for statements
-- that leave the year-end closing out), and per party (customers on receivable accounts,
-- suppliers on payable ones), each as debit − credit.
CREATE TABLE account_day_totals (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  account_id TEXT NOT NULL,
  entry_date TEXT NOT NULL,
  is_closing INTEGER NOT NULL,
  debit BIGINT NOT NULL,
  credit BIGINT NOT NULL,
  PRIMARY KEY (company_id, account_id, entry_date, is_closing)
);
CREATE INDEX account_day_totals_by_date ON account_day_totals (company_id, entry_date, account_id);
INSERT INTO account_day_totals (company_id, account_id, entry_date, is_closing, debit, credit)
SELECT l.company_id, l.account_id, l.entry_date, CASE WHEN e.source_type = 'closing' THEN 1 ELSE 0 END,
       SUM(l.debit), SUM(l.credit)
FROM journal_lines l JOIN journal_entries e ON e.id = l.entry_id
GROUP BY l.company_id, l.account_id, l.entry_date, CASE WHEN e.source_type = 'closing' THEN 1 ELSE 0 END;

-- Statements as of a date read the day totals now; one index less to write with every line.
DROP INDEX journal_lines_by_date;

CREATE TABLE party_balances (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  party_kind TEXT NOT NULL,
  party_id TEXT NOT NULL,
  net BIGINT NOT NULL,
  PRIMARY KEY (company_id, party_kind, party_id)
);
INSERT INTO party_balances (company_id, party_kind, party_id, net)
SELECT l.company_id, 'customer', l.customer_id, SUM(l.debit - l.credit)
FROM journal_lines l JOIN accounts a ON a.id = l.account_id
WHERE l.customer_id IS NOT NULL AND a.party_kind = 'customer'
GROUP BY l.company_id, l.customer_id;
INSERT INTO party_balances (company_id, party_kind, party_id, net)
SELECT l.company_id, 'supplier', l.supplier_id, SUM(l.debit - l.credit)
FROM journal_lines l JOIN accounts a ON a.id = l.account_id
WHERE l.supplier_id IS NOT NULL AND a.party_kind = 'supplier'
GROUP BY l.company_id, l.supplier_id;
