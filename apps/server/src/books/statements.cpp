/*
 * Turns the journal's debit and credit sums into signed balances, a trial balance and a running
 * ledger. The repositories supply sums and lines, net_of makes one signed figure out of each pair,
 * and the result is returned as a map or laid out as JSON. Additions are checked for overflow, so
 * a figure that does not fit ends the call with a refusal instead of a wrapped number. Nothing
 * here writes to the database.
 */
#include "books/statements.hpp"

#include <algorithm>
#include <limits>

#include "db/journal_repository.hpp"
#include "domain/ledger_rules.hpp"
#include "domain/money.hpp"
#include "domain/refusal.hpp"

namespace qalamor::server::books {
namespace {

// Debit minus credit; nothing when it, or its negation, does not fit.
std::optional<std::int64_t> net_of(std::int64_t debit, std::int64_t credit) {
  const auto net = domain::checked_sub(debit, credit);
  // The lowest 64-bit value has no positive counterpart, so refusing it here lets callers negate a
  // net without overflow.
  if (!net || *net == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
  return net;
}

}  // namespace

outcome<std::map<std::string, std::int64_t>> balances(context& ctx, std::optional<std::string> through,
                                                      bool exclude_closing) {
  auto sums = db::journal_repository(ctx.db).sums_by_account(ctx.company_id, std::move(through), exclude_closing);
  if (!sums) return storage(sums.error());
  std::map<std::string, std::int64_t> out;
  for (const auto& s : *sums) {
    const auto net = net_of(s.debit, s.credit);
    if (!net) return sum_too_large();
    out[s.account_id] = *net;
  }
  return out;
}

// Joins two queries in memory: the sums give each account's net, the account list gives order,
// code and name. A net lands on one side only, so debits of 5000 and credits of 7000 make a row
// with debit 0 and credit 2000.
outcome<json> trial_balance_json(context& ctx, const std::string& as_of, bool exclude_closing) {
  auto sums = db::journal_repository(ctx.db).sums_by_account(ctx.company_id, as_of, exclude_closing);
  if (!sums) return storage(sums.error());
  auto accounts = db::accounts_repository(ctx.db).list(ctx.company_id);
  if (!accounts) return storage(accounts.error());
  std::map<std::string, std::int64_t> net;
  for (const auto& s : *sums) {
    const auto n = net_of(s.debit, s.credit);
    if (!n) return sum_too_large();
    net[s.account_id] = *n;
  }
  json rows = json::array();
  std::int64_t total_debit = 0, total_credit = 0;
  for (const auto& a : *accounts) {  // ordered by code
    const auto it = net.find(a.id);
    // No sums, no row. An account whose debits and credits cancel out is still in the map and
    // keeps its row, with zero on both sides.
    if (it == net.end()) continue;
    const std::int64_t debit = std::max<std::int64_t>(it->second, 0);
    const std::int64_t credit = it->second < 0 ? -it->second : 0;  // never INT64_MIN: see net_of
    if (!domain::add_checked(total_debit, debit) || !domain::add_checked(total_credit, credit)) return sum_too_large();
    rows.push_back({{"id", a.id},
                    {"code", a.code},
                    {"name", a.name},
                    {"account_type", a.account_type},
                    {"debit", domain::thousandths_json(debit)},
                    {"credit", domain::thousandths_json(credit)}});
  }
  return json{{"as_of", as_of},
              {"exclude_closing", exclude_closing},
              {"rows", std::move(rows)},
              {"total_debit", domain::thousandths_json(total_debit)},
              {"total_credit", domain::thousandths_json(total_credit)}};
}

outcome<json> ledger_json(context& ctx, const db::account_record& account, const std::string& from,
                          const std::string& to) {
  std::vector<std::string> ids{account.id};
  // The list grows while it is walked, so an account found here is later searched for its own
  // children; the loop uses an index because push_back may move the elements. The cap on ids also
  // ends the walk if parent links ever form a loop.
  if (account.is_header) {
    auto all = db::accounts_repository(ctx.db).list(ctx.company_id);
    if (!all) return storage(all.error());
    // Breadth-first over the children; parents are in the same company by construction.
    for (std::size_t i = 0; i < ids.size(); ++i)
      for (const auto& a : *all)
        if (a.parent_id && *a.parent_id == ids[i] && ids.size() < 100000) ids.push_back(a.id);
  }
  db::journal_repository journal(ctx.db);
  auto opening = journal.balance_before(ctx.company_id, ids, from);
  if (!opening) return storage(opening.error());
  // One line beyond the window is requested, so that a result of exactly the window size can be
  // told from one that is too long.
  auto lines = journal.ledger(ctx.company_id, ids, from, to, domain::list_window + 1);
  if (!lines) return storage(lines.error());
  if (static_cast<std::int64_t>(lines->size()) > domain::list_window) return domain::result_too_large();

  const auto& type = account.account_type;
  // The running figure stays debit minus credit, like the opening balance it starts from;
  // natural_signed is applied only on output. On an account with a credit normal side, -1000
  // followed by a credit of 500 becomes -1500 and is shown as 1500.
  std::int64_t running = *opening, total_debit = 0, total_credit = 0;
  json out_lines = json::array();
  for (const auto& l : *lines) {
    const auto net = net_of(l.debit, l.credit);
    if (!net || !domain::add_checked(running, *net) || !domain::add_checked(total_debit, l.debit) ||
        !domain::add_checked(total_credit, l.credit))
      return sum_too_large();
    out_lines.push_back({{"id", l.id},
                         {"entry_id", l.entry_id},
                         {"entry_number", l.entry_number},
                         {"entry_date", l.entry_date},
                         {"description", l.description ? *l.description : l.entry_description},
                         {"entry_description", l.entry_description},
                         {"source_ref", l.source_ref ? json(*l.source_ref) : json(nullptr)},
                         {"party_name", l.party_name ? json(*l.party_name) : json(nullptr)},
                         {"source_type", l.source_type},
                         {"debit", domain::thousandths_json(l.debit)},
                         {"credit", domain::thousandths_json(l.credit)},
                         {"running_balance", domain::thousandths_json(domain::natural_signed(type, running))}});
  }
  // With no lines in the range the closing balance equals the opening one; otherwise it equals the
  // last line's running balance.
  return json{{"account",
               {{"id", account.id},
                {"code", account.code},
                {"name", account.name},
                {"account_type", type},
                {"currency", ctx.currency}}},
              {"from", from},
              {"to", to},
              {"opening_balance", domain::thousandths_json(domain::natural_signed(type, *opening))},
              {"total_debit", domain::thousandths_json(total_debit)},
              {"total_credit", domain::thousandths_json(total_credit)},
              {"closing_balance", domain::thousandths_json(domain::natural_signed(type, running))},
              {"lines", std::move(out_lines)}};
}

}  // namespace qalamor::server::books
