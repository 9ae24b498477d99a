#pragma once
// Stored answers of successful creates, by client-made key, kept for a stated time (long
// enough for a retry after a dropped connection) and purged after it.
#include <optional>
#include <string>
#include <string_view>

#include "db/database.hpp"

namespace qalamor::server::db {

struct stored_answer {
  std::string fingerprint;
  int status = 200;
  std::string body;
};

class idempotency_repository {
 public:
  explicit idempotency_repository(connection& c) : c_(c) {}

  // An answer stored before `not_before` counts as gone.
  result<std::optional<stored_answer>> find(std::string_view scope, std::string_view route, std::string_view key,
                                            std::int64_t not_before);
  // Replaces a gone answer under the same key.
  result<void> save(std::string_view scope, std::string_view route, std::string_view key, const stored_answer& answer,
                    std::int64_t now);
  // Removes at most `limit` answers stored before `before`, the oldest first; how many went.
  result<std::int64_t> purge(std::int64_t before, std::int64_t limit);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
