#pragma once
// The chart of accounts of a company.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

struct account_record {
  std::string id;
  std::string company_id;
  std::string code;
  std::string name;
  std::optional<std::string> name_en;
  std::string account_type;
  std::optional<std::string> parent_id;
  bool is_header = false;
  bool is_system = false;
  bool is_active = true;
  std::optional<std::string> description;
  std::optional<std::string> party_kind;  // customer, supplier
  std::int64_t created_at = 0;
  std::int64_t updated_at = 0;
};

class accounts_repository {
 public:
  explicit accounts_repository(connection& c) : c_(c) {}

  // Ordered by code.
  result<std::vector<account_record>> list(std::string_view company_id, bool active_only = false);
  result<std::optional<account_record>> find(std::string_view company_id, std::string_view id);
  result<std::optional<account_record>> find_by_code(std::string_view company_id, std::string_view code);
  result<std::int64_t> count(std::string_view company_id);
  result<std::int64_t> child_count(std::string_view company_id, std::string_view id);
  result<bool> has_lines(std::string_view company_id, std::string_view id);
  // Codes that begin with `prefix` (for the next free sub-account code).
  result<std::vector<std::string>> codes_starting(std::string_view company_id, std::string_view prefix);

  result<void> insert(const account_record& a);
  // Names, code, type, parent, header flag, description, active flag and party kind.
  result<void> update(const account_record& a);
  result<void> remove(std::string_view company_id, std::string_view id);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
