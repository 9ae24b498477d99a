#pragma once
// One-time sign-in links (the hand-offs' token_hash), stored as digests.
#include <optional>
#include <string>
#include <string_view>

#include "db/database.hpp"

namespace qalamor::server::db {

class magic_links_repository {
 public:
  explicit magic_links_repository(connection& c) : c_(c) {}

  result<void> add(std::string_view digest, std::string_view user_id, std::int64_t now, std::int64_t expires_at);
  // Uses the link: the user id when it exists, is unused and not expired; nothing otherwise.
  result<std::optional<std::string>> use(std::string_view digest, std::int64_t now);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
