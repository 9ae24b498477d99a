#pragma once
// Statements computed from the journal: balances per account, the trial balance as of a
// date, an account's ledger with its running balance, and party balances.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "books/context.hpp"
#include "common/json.hpp"
#include "db/accounts_repository.hpp"

namespace qalamor::server::books {

// Debit minus credit per account id, over entries dated up to `through` (all when empty).
outcome<std::map<std::string, std::int64_t>> balances(context& ctx, std::optional<std::string> through = std::nullopt,
                                                      bool exclude_closing = false);

// GET reports/trial-balance: one row per account with postings up to `as_of`, its balance
// on the debit or the credit side, and the totals of both sides.
outcome<json> trial_balance_json(context& ctx, const std::string& as_of, bool exclude_closing);

// GET accounts/{id}/ledger: the account (a header account: with its sub-accounts), the
// opening balance before `from`, the lines of [from, to] with the running balance, all
// natural-signed (positive on the account's normal side). Refuses more than 10000 lines.
outcome<json> ledger_json(context& ctx, const db::account_record& account, const std::string& from,
                          const std::string& to);

}  // namespace qalamor::server::books
