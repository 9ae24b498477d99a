-- What printed documents carry: the company's print templates (one JSON record of the
-- per-family entries the company saved, and the modern-templates switch) and its uploaded
-- logos (base64 of the image bytes; the type is the one told by the bytes). A logo is served
-- by its random id, never by the company's.
CREATE TABLE print_settings (
  company_id TEXT PRIMARY KEY REFERENCES companies(id) ON DELETE CASCADE,
  settings TEXT NOT NULL,
  updated_at BIGINT NOT NULL
);

CREATE TABLE company_logos (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  content_type TEXT NOT NULL,
  data TEXT NOT NULL,
  byte_size BIGINT NOT NULL,
  digest TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  created_by TEXT
);
CREATE INDEX company_logos_by_company ON company_logos (company_id, created_at);
