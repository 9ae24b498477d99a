#pragma once
// Journal entries, their lines and revisions, and the sums that statements are made of.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

struct journal_entry_record {
  std::string id;
  std::string company_id;
  std::int64_t entry_number = 0;
  std::string entry_date;
  std::string description;
  std::optional<std::string> notes;
  std::string status = "posted";  // posted, reversed
  bool is_auto = true;
  std::string source_type;
  std::optional<std::string> source_id;
  std::optional<std::string> source_ref;
  std::optional<std::string> reversal_of;
  std::optional<std::string> reversed_by;
  std::int64_t total_debit = 0;
  std::int64_t total_credit = 0;
  std::int64_t revision_count = 0;
  std::int64_t created_at = 0;
  std::optional<std::string> created_by;
  std::optional<std::string> created_by_name;
  std::int64_t updated_at = 0;
};

struct journal_line_record {
  std::string id;
  std::string entry_id;
  std::int64_t line_no = 0;
  std::string account_id;
  std::int64_t debit = 0;
  std::int64_t credit = 0;
  std::optional<std::string> description;
  std::optional<std::string> customer_id;
  std::optional<std::string> supplier_id;
  std::optional<std::string> cost_center;
  std::optional<std::string> project_id;
  // Filled on reads.
  std::string account_code;
  std::string account_name;
  std::optional<std::string> party_name;
};

struct journal_filter {
  std::optional<std::string> q;  // description, reference or entry number
  std::optional<std::string> from, to;
  std::optional<std::string> source_type;
  std::optional<bool> is_auto;
  std::int64_t offset = 0;
  std::int64_t limit = 20;
};

struct journal_summary {
  std::int64_t count = 0, automatic = 0, manual = 0, total_debit = 0;
};

struct revision_record {
  std::string id;
  std::string entry_id;
  std::int64_t revision_no = 0;
  std::int64_t edited_at = 0;
  std::optional<std::string> edited_by;
  std::optional<std::string> edited_by_label;
  std::string reason;
  std::string old_header, new_header, old_lines, new_lines, changed_fields;  // JSON texts
};

struct account_sums {
  std::string account_id;
  std::int64_t debit = 0;
  std::int64_t credit = 0;
};

// One line of an account's ledger with its entry.
struct ledger_line {
  std::string id;
  std::string entry_id;
  std::int64_t entry_number = 0;
  std::string entry_date;
  std::optional<std::string> description;
  std::string entry_description;
  std::optional<std::string> source_ref;
  std::string source_type;
  std::optional<std::string> party_name;
  std::int64_t debit = 0;
  std::int64_t credit = 0;
};

class journal_repository {
 public:
  explicit journal_repository(connection& c) : c_(c) {}

  result<void> insert_entry(const journal_entry_record& e);
  result<void> insert_line(const std::string& company_id, const std::string& entry_date, const journal_line_record& l);
  result<void> delete_lines(std::string_view company_id, std::string_view entry_id);
  // Date, description, totals, revision count and update time of a manual entry.
  result<void> update_header(const journal_entry_record& e);
  result<void> mark_reversed(std::string_view company_id, std::string_view id, std::string_view reversed_by,
                             std::int64_t now);

  result<std::optional<journal_entry_record>> find(std::string_view company_id, std::string_view id);
  result<std::vector<journal_line_record>> lines(std::string_view company_id, std::string_view entry_id);
  // Entries made for one source document, oldest first.
  result<std::vector<journal_entry_record>> for_source(std::string_view company_id, std::string_view source_type,
                                                       std::string_view source_id);
  result<std::vector<journal_entry_record>> list(std::string_view company_id, const journal_filter& f);
  result<std::int64_t> count(std::string_view company_id, const journal_filter& f);
  result<journal_summary> summary(std::string_view company_id, const journal_filter& f);
  result<std::int64_t> line_count(std::string_view company_id);

  result<void> insert_revision(const std::string& company_id, const revision_record& r);
  result<std::vector<revision_record>> revisions(std::string_view company_id, std::string_view entry_id);

  // Debit and credit per account over entries dated up to `through` (all when empty).
  result<std::vector<account_sums>> sums_by_account(std::string_view company_id, std::optional<std::string> through,
                                                    bool exclude_closing);
  // Debit minus credit of the accounts over entries dated before `before`.
  result<std::int64_t> balance_before(std::string_view company_id, const std::vector<std::string>& account_ids,
                                      std::string_view before);
  // Lines of the accounts dated in [from, to], in date and entry order; at most `limit`.
  result<std::vector<ledger_line>> ledger(std::string_view company_id, const std::vector<std::string>& account_ids,
                                          std::string_view from, std::string_view to, std::int64_t limit);
  // Customers who owe something (debit minus credit on receivable accounts above zero),
  // largest first, with their names.
  result<std::vector<std::pair<std::pair<std::string, std::string>, std::int64_t>>> debtors(
      std::string_view company_id);
  // Debit minus credit of a customer's lines on receivable accounts.
  result<std::int64_t> customer_balance(std::string_view company_id, std::string_view customer_id);
  // Credit minus debit of a supplier's lines on payable accounts, per source type.
  result<std::vector<std::pair<std::string, std::int64_t>>> supplier_balance_by_source(std::string_view company_id,
                                                                                       std::string_view supplier_id);
  result<bool> party_has_lines(std::string_view company_id, std::string_view column_value, bool supplier);

 private:
  result<void> add_to_balances(const std::string& company_id, const std::string& entry_id,
                               const std::string& account_id, const std::string& entry_date, std::int64_t debit,
                               std::int64_t credit, const std::optional<std::string>& customer_id,
                               const std::optional<std::string>& supplier_id, std::int64_t sign);
  connection& c_;
};

// `text` as a LIKE pattern that matches it anywhere, with %, _ and \ taken literally
// (use with ESCAPE '\').
std::string like_anywhere(std::string_view text);

}  // namespace qalamor::server::db
