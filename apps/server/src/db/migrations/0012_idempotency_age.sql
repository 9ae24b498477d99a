-- Stored answers are purged by age, a few per create: the oldest are found by this index.
CREATE INDEX idempotency_keys_created ON idempotency_keys (created_at);
