#pragma once
// Document number counters, one per company and document type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

struct sequence_record {
  std::string doc_type;
  std::optional<std::string> format;  // none: the type's default format
  std::int64_t next_value = 1;
};

class numbering_repository {
 public:
  explicit numbering_repository(connection& c) : c_(c) {}

  result<std::vector<sequence_record>> list(std::string_view company_id);
  result<std::optional<sequence_record>> find(std::string_view company_id, std::string_view doc_type);
  // The counter's current next value (with its format), then next + 1 is stored. Only inside
  // a write transaction, where writers are serialised: numbers are consecutive without gaps.
  result<sequence_record> take(std::string_view company_id, std::string_view doc_type, std::int64_t now);
  result<void> save(std::string_view company_id, const sequence_record& s, std::int64_t now);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
