/*
 * Stores each notification once and keeps read marks per reader in notification_reads, where a
 * missing row means unread. Listing, counting for a reader, lookup and marking all read share the
 * visible_from fragment, which joins the reader's own mark and keeps to what that reader may see.
 * The fragment fixes $1 and $2, so its users pass company and reader first and number their own
 * parameters from $3.
 */
#include "db/notifications_repository.hpp"

namespace qalamor::server::db {
namespace {

// $1 company, $2 reader.
constexpr const char* visible_from =
    " FROM notifications n LEFT JOIN notification_reads r ON r.notification_id = n.id AND r.user_id = $2"
    " WHERE n.company_id = $1 AND (n.user_id IS NULL OR n.user_id = $2)";

// to_notification reads these by position, so the order here and there must change together. The
// last one, r.read_at, exists only through the join in visible_from.
constexpr const char* columns =
    "SELECT n.id, n.company_id, n.user_id, n.kind, n.title, n.body, n.action_url, n.created_at, r.read_at";

notification_record to_notification(const row& r) {
  return {text(r[0]), text(r[1]),     opt_text(r[2]), text(r[3]),       text(r[4]),
          text(r[5]), opt_text(r[6]), integer(r[7]),  opt_integer(r[8])};
}

}  // namespace

// The record's read_at is not stored here, since read times belong to a reader and are written by
// set_read and mark_all_read.
result<void> notifications_repository::insert(const notification_record& n) {
  auto r = c_.execute(
      "INSERT INTO notifications (id, company_id, user_id, kind, title, body, action_url, created_at)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
      {n.id, n.company_id, optional_text(n.user_id), n.kind, n.title, n.body, optional_text(n.action_url),
       n.created_at});
  if (!r) return r.error();
  return {};
}

result<std::vector<notification_record>> notifications_repository::visible(std::string_view company_id,
                                                                           std::string_view user_id,
                                                                           const notification_filter& f) {
  std::string sql = std::string(columns) + visible_from;
  // The left join leaves read_at null where this reader has no mark, so the null test picks the
  // unread ones.
  if (f.unread_only) sql += " AND r.read_at IS NULL";
  // The id breaks ties between equal created_at values, so pages neither overlap nor skip rows
  // while the data stays the same. With limit 20, offset 40 gives rows 41 to 60.
  sql += " ORDER BY n.created_at DESC, n.id DESC LIMIT $3 OFFSET $4";
  auto found = c_.query(sql, {std::string(company_id), std::string(user_id), f.limit, f.offset});
  if (!found) return found.error();
  std::vector<notification_record> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back(to_notification(r));
  return out;
}

result<std::int64_t> notifications_repository::count_visible(std::string_view company_id, std::string_view user_id,
                                                             bool unread_only) {
  std::string sql = std::string("SELECT COUNT(*)") + visible_from;
  if (unread_only) sql += " AND r.read_at IS NULL";
  auto found = c_.query(sql, {std::string(company_id), std::string(user_id)});
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

result<std::optional<notification_record>> notifications_repository::find_visible(std::string_view company_id,
                                                                                  std::string_view user_id,
                                                                                  std::string_view id) {
  // Visibility is tested in the query itself, so another user's notification gives the same empty
  // result as an unknown id.
  auto found = c_.query(std::string(columns) + visible_from + " AND n.id = $3",
                        {std::string(company_id), std::string(user_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<notification_record>{};
  return std::optional<notification_record>{to_notification(found->front())};
}

// Marking as unread deletes the reader's row, so it also succeeds when there is none, and a later
// read gets a new time.
result<void> notifications_repository::set_read(std::string_view notification_id, std::string_view user_id, bool read,
                                                std::int64_t now) {
  // Reading again keeps the first read time.
  auto r = read ? c_.execute(
                      "INSERT INTO notification_reads (notification_id, user_id, read_at) VALUES ($1, $2, $3)"
                      " ON CONFLICT (notification_id, user_id) DO NOTHING",
                      {std::string(notification_id), std::string(user_id), now})
                : c_.execute("DELETE FROM notification_reads WHERE notification_id = $1 AND user_id = $2",
                             {std::string(notification_id), std::string(user_id)});
  if (!r) return r.error();
  return {};
}

result<std::int64_t> notifications_repository::mark_all_read(std::string_view company_id, std::string_view user_id,
                                                             std::int64_t now) {
  // Inserts one mark per visible notification that has none. $2 serves both as the reader in the
  // fragment and as the user stored, and a second call with nothing new returns 0.
  return c_.execute(
      std::string("INSERT INTO notification_reads (notification_id, user_id, read_at) SELECT n.id, $2, $3") +
          visible_from + " AND r.read_at IS NULL",
      {std::string(company_id), std::string(user_id), now});
}

// Counts for all addressees, without visible_from, so the result can exceed what any one reader
// sees.
result<std::int64_t> notifications_repository::count_for_company(std::string_view company_id) {
  auto found = c_.query("SELECT COUNT(*) FROM notifications WHERE company_id = $1", {std::string(company_id)});
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

}  // namespace qalamor::server::db
