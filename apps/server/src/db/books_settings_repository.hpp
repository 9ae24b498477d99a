#pragma once
// The settings of a company that the posting rules read: stock and cash guards, VAT options,
// the fiscal year's first month and the date the books are closed through.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.hpp"

namespace qalamor::server::db {

struct books_settings {
  bool allow_negative_stock = false;
  bool block_negative_balance = false;
  bool input_vat_recoverable = true;
  std::string vat_period_group = "odd";
  std::int64_t fiscal_year_start_month = 1;
  std::optional<std::string> closed_through;  // yyyy-mm-dd
};

class books_settings_repository {
 public:
  explicit books_settings_repository(connection& c) : c_(c) {}

  // The defaults when the company has saved none.
  result<books_settings> get(std::string_view company_id);
  result<void> save(std::string_view company_id, const books_settings& s, std::int64_t now);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
