-- Normalised search texts (the UI's Arabic normalisation, written by the repositories) so
-- that a list search finds what the UI would find: every word of the query inside
-- `search_text`. `code_key` and `barcode_key` are a product's code and barcode as scanners
-- and code lookups compare them. Rows written before these columns are filled at start-up.
ALTER TABLE customers ADD COLUMN search_text TEXT;
ALTER TABLE suppliers ADD COLUMN search_text TEXT;
ALTER TABLE products ADD COLUMN search_text TEXT;
ALTER TABLE products ADD COLUMN code_key TEXT;
ALTER TABLE products ADD COLUMN barcode_key TEXT;
CREATE INDEX products_by_code_key ON products (company_id, code_key);
CREATE INDEX products_by_barcode_key ON products (company_id, barcode_key);
