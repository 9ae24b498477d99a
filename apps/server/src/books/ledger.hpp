#pragma once
// The one posting engine. A document kind states the lines of its entry (posting_rules.hpp);
// post() checks them (amounts, accounts that exist and take postings, a customer on
// receivable lines and a supplier on payable lines, balance, the period lock), numbers the
// entry and writes it with its lines on the caller's transaction. A failure returns before
// anything is written or leaves the caller to roll back what was.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/context.hpp"
#include "db/journal_repository.hpp"

namespace qalamor::server::books {

struct posting_line {
  std::string account_code;  // a well-known code of the chart ("1130"), or
  std::string account_id;    // a chosen account (a cash box's ledger account, an expense account)
  std::int64_t debit = 0;    // fils; one of debit and credit is zero
  std::int64_t credit = 0;
  std::optional<std::string> customer_id;
  std::optional<std::string> supplier_id;
  std::string description;
  std::optional<std::string> cost_center;
  std::optional<std::string> project_id;
};

struct posting {
  std::string source_type = "manual";
  std::optional<std::string> source_id;
  std::optional<std::string> source_ref;
  std::string entry_date;  // yyyy-mm-dd
  std::string description;
  std::optional<std::string> notes;
  bool is_auto = true;
  std::vector<posting_line> lines;
  std::optional<std::string> entry_id;  // a client-made id; generated when absent
};

struct posted_entry {
  std::string id;
  std::int64_t entry_number = 0;
  std::int64_t total = 0;  // the debit total
};

struct reversal {
  std::string entry_date;   // the reversing entry's date
  std::string source_type;  // of the reversing entry; empty keeps the original's
  std::string description;  // empty: "عكس القيد #n — ..."
};

// Lines that pass without the party and active-account checks: unchanged lines of an entry
// being edited that were kept as they were loaded.
using line_exemption = std::function<bool(std::size_t index, const posting_line& line)>;

// The checked lines ready to store, or the refusal. Zero lines are dropped.
outcome<std::vector<db::journal_line_record>> check_lines(context& ctx, const std::vector<posting_line>& lines,
                                                          const line_exemption& exempt = {});

outcome<posted_entry> post(context& ctx, const posting& p);
// A reversing entry of `entry_id` (debits and credits swapped, same parties); the original
// becomes `reversed`. A reversing entry is never reversed itself.
outcome<posted_entry> reverse(context& ctx, std::string_view entry_id, const reversal& r);
// Reverses the posted entries made for a document (its cancel); nothing when it has none.
outcome<std::vector<posted_entry>> reverse_source(context& ctx, std::string_view source_type,
                                                  std::string_view source_id, const reversal& r);

inline constexpr std::size_t max_entry_lines = 500;

}  // namespace qalamor::server::books
