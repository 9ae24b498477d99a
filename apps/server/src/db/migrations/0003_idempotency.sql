-- Stored answers of successful creates, by the client-made key. `scope` is the company (or
-- the user for requests outside a company), `route` the method and path pattern, and
-- `fingerprint` the digest of the document without its confirmation flags.
CREATE TABLE idempotency_keys (
  scope TEXT NOT NULL,
  route TEXT NOT NULL,
  idem_key TEXT NOT NULL,
  fingerprint TEXT NOT NULL,
  status INTEGER NOT NULL,
  body TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  PRIMARY KEY (scope, route, idem_key)
);
