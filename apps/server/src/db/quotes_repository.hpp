#pragma once
// Quotes and their lines: a kind of the document store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"
#include "db/document_store.hpp"
#include "db/invoices_repository.hpp"

namespace qalamor::server::db {

struct quote_record {
  std::string id;
  std::string company_id;
  std::string uuid;
  std::int64_t number = 0;
  std::string reference;
  std::string status = "draft";  // draft, sent, accepted, rejected, converted
  std::string issue_date;
  std::optional<std::string> expiry_date;
  std::string customer_id;
  std::optional<std::string> notes, terms_conditions;
  std::optional<std::string> discount_type;
  std::optional<std::int64_t> discount_value;
  std::int64_t gross = 0, line_discount = 0, invoice_discount = 0, subtotal = 0, tax = 0, total = 0;
  std::optional<std::string> converted_invoice_id;
  std::int64_t created_at = 0, updated_at = 0;
  std::optional<std::string> created_by;
  std::vector<document_line_record> lines;
};

struct quote_filter {
  std::optional<std::string> status, q, from, to, customer_id;
  std::string today;
  std::int64_t offset = 0;
  std::int64_t limit = 20;
};

class quotes_repository {
 public:
  explicit quotes_repository(connection& c) : c_(c) {}

  result<void> insert(const quote_record& q);
  result<void> update(const quote_record& q);
  result<void> remove(std::string_view company_id, std::string_view id);
  result<std::optional<quote_record>> find(std::string_view company_id, std::string_view id);
  result<std::optional<quote_record>> find_by_uuid(std::string_view uuid);
  result<std::vector<quote_record>> list(std::string_view company_id, const quote_filter& f);
  result<std::int64_t> count(std::string_view company_id, const quote_filter& f);
  // Per shown status (draft, sent, accepted, rejected, expired, converted) over the filter
  // without its status.
  result<std::vector<std::pair<std::string, std::int64_t>>> status_counts(std::string_view company_id,
                                                                          const quote_filter& f);

 private:
  connection& c_;
};

// The quote's status as shown: a sent quote past its expiry date is "expired".
std::string quote_display_status(const quote_record& q, std::string_view today);

}  // namespace qalamor::server::db
