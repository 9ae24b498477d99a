-- Notifications of a company: for one user (`user_id`) or for every member (`user_id` NULL).
-- Read state is kept per reader, so that one member reading a company-wide notification
-- leaves it unread for the others.
CREATE TABLE notifications (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  user_id TEXT REFERENCES users(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  title TEXT NOT NULL,
  body TEXT NOT NULL DEFAULT '',
  action_url TEXT,
  created_at BIGINT NOT NULL
);
CREATE INDEX notifications_by_company ON notifications (company_id, created_at);

CREATE TABLE notification_reads (
  notification_id TEXT NOT NULL REFERENCES notifications(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  read_at BIGINT NOT NULL,
  PRIMARY KEY (notification_id, user_id)
);
