#pragma once
// Stored answers of successful creates, by client-made key.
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

  result<std::optional<stored_answer>> find(std::string_view scope, std::string_view route, std::string_view key);
  result<void> save(std::string_view scope, std::string_view route, std::string_view key, const stored_answer& answer,
                    std::int64_t now);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
