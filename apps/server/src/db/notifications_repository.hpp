#pragma once
// Notifications as one member sees them: those addressed to that member and those for every
// member of the company, each with that member's own read time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

struct notification_record {
  std::string id;
  std::string company_id;
  std::optional<std::string> user_id;  // empty: for every member
  std::string kind;
  std::string title;
  std::string body;
  std::optional<std::string> action_url;
  std::int64_t created_at = 0;
  std::optional<std::int64_t> read_at;  // the reader's, when listed for a reader
};

struct notification_filter {
  bool unread_only = false;
  std::int64_t offset = 0;
  std::int64_t limit = 20;
};

class notifications_repository {
 public:
  explicit notifications_repository(connection& c) : c_(c) {}

  result<void> insert(const notification_record& n);
  // Newest first.
  result<std::vector<notification_record>> visible(std::string_view company_id, std::string_view user_id,
                                                   const notification_filter& f);
  result<std::int64_t> count_visible(std::string_view company_id, std::string_view user_id, bool unread_only);
  // Nothing when the notification is not the reader's to see (another user's or company's).
  result<std::optional<notification_record>> find_visible(std::string_view company_id, std::string_view user_id,
                                                          std::string_view id);
  result<void> set_read(std::string_view notification_id, std::string_view user_id, bool read, std::int64_t now);
  // Marks every unread visible notification read; the number marked.
  result<std::int64_t> mark_all_read(std::string_view company_id, std::string_view user_id, std::int64_t now);
  result<std::int64_t> count_for_company(std::string_view company_id);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
