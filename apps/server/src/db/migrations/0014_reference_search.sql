-- Invoice references found by any part of them ("0042" finds INV-2026-00042) through a
-- trigram index rather than a scan of every reference. SQLite only (FTS5); the repository is
-- the one reader and writer of it, so a PostgreSQL backend would put a pg_trgm GIN index on
-- the reference in its place. Kept by the invoices repository on every write of a reference.
CREATE VIRTUAL TABLE invoice_reference_search USING fts5(
  reference, invoice_id UNINDEXED, company_id UNINDEXED, tokenize = 'trigram');
INSERT INTO invoice_reference_search (reference, invoice_id, company_id)
SELECT invoice_reference, id, company_id FROM invoices WHERE invoice_reference IS NOT NULL;
-- One segment from the start, so that the first writes after this do not pay for merging
-- what the fill wrote.
INSERT INTO invoice_reference_search (invoice_reference_search) VALUES ('optimize');
