/*
 * Stores treasury accounts and the transfers between them, each limited to a company. A treasury
 * account is joined to a ledger account, which supplies its code, and its balance is summed from
 * the ledger's day totals instead of being stored. Nothing here writes those totals, so saving or
 * cancelling a transfer does not move a balance by itself; the transfer only keeps the ids of its
 * entries. The shared column lists and their mappers work by position and must change together.
 */
#include "db/treasury_repository.hpp"

namespace qalamor::server::db {
namespace {

// The select list and joins for a treasury account, to be followed by a WHERE clause using the
// alias t. The balance is debits minus credits: debits of 500 and credits of 120 give 380, and an
// account without totals gives 0. The inner join leaves out a treasury account that has no ledger
// account.
constexpr const char* account_columns =
    "SELECT t.id, t.company_id, t.account_id, t.kind, t.name, t.is_active, t.is_default, t.bank_name, t.branch, "
    "t.account_number, t.iban, t.created_at, t.updated_at, a.code, "
    "(SELECT COALESCE(SUM(d.debit - d.credit), 0) FROM account_day_totals d WHERE d.company_id = t.company_id AND "
    "d.account_id = t.account_id) "
    "FROM treasury_accounts t JOIN accounts a ON a.id = t.account_id ";
// Same columns without the subquery, for callers that do not need the sum. The constant 0 keeps
// the fifteenth column in place, so to_account can read both variants.
constexpr const char* account_columns_without_balance =
    "SELECT t.id, t.company_id, t.account_id, t.kind, t.name, t.is_active, t.is_default, t.bank_name, t.branch, "
    "t.account_number, t.iban, t.created_at, t.updated_at, a.code, 0 "
    "FROM treasury_accounts t JOIN accounts a ON a.id = t.account_id ";

// A balance of 0 may also mean that it was not asked for, since the record does not show which
// column list was used.
treasury_account_record to_account(const row& r) {
  treasury_account_record t;
  t.id = text(r[0]);
  t.company_id = text(r[1]);
  t.account_id = text(r[2]);
  t.kind = text(r[3]);
  t.name = text(r[4]);
  t.is_active = integer(r[5]) != 0;
  t.is_default = integer(r[6]) != 0;
  t.bank_name = opt_text(r[7]);
  t.branch = opt_text(r[8]);
  t.account_number = opt_text(r[9]);
  t.iban = opt_text(r[10]);
  t.created_at = integer(r[11]);
  t.updated_at = integer(r[12]);
  t.code = text(r[13]);
  t.balance = integer(r[14]);
  return t;
}

// Shared by the single-account lookups: an error passes through, no row becomes an empty optional,
// and otherwise the first row is mapped.
result<std::optional<treasury_account_record>> one(result<rows> found) {
  if (!found) return found.error();
  if (found->empty()) return std::optional<treasury_account_record>{};
  return std::optional<treasury_account_record>{to_account(found->front())};
}

// Column order matches to_transfer by index, so a new column is best added at the end of both.
constexpr const char* transfer_columns =
    "SELECT id, company_id, reference, transfer_date, from_account_id, to_account_id, amount, fee, notes, status, "
    "entry_id, reversal_entry_id, cancel_reason, cancelled_at, created_at, created_by FROM treasury_transfers ";

// The cancellation fields are optional because a transfer has them only once it is cancelled.
transfer_record to_transfer(const row& r) {
  transfer_record t;
  t.id = text(r[0]);
  t.company_id = text(r[1]);
  t.reference = text(r[2]);
  t.transfer_date = text(r[3]);
  t.from_account_id = text(r[4]);
  t.to_account_id = text(r[5]);
  t.amount = integer(r[6]);
  t.fee = integer(r[7]);
  t.notes = opt_text(r[8]);
  t.status = text(r[9]);
  t.entry_id = opt_text(r[10]);
  t.reversal_entry_id = opt_text(r[11]);
  t.cancel_reason = opt_text(r[12]);
  t.cancelled_at = opt_integer(r[13]);
  t.created_at = integer(r[14]);
  t.created_by = opt_text(r[15]);
  return t;
}

}  // namespace

// Lists active and inactive accounts alike, grouped by kind in descending order and then by ledger
// code.
result<std::vector<treasury_account_record>> treasury_repository::accounts(std::string_view company_id) {
  auto found = c_.query(std::string(account_columns) + "WHERE t.company_id = $1 ORDER BY t.kind DESC, a.code",
                        {std::string(company_id)});
  if (!found) return found.error();
  std::vector<treasury_account_record> out;
  for (const auto& r : *found) out.push_back(to_account(r));
  return out;
}

// Passing false for with_balance skips the sum over the day totals and returns a balance of 0,
// which must not be taken for the real one.
result<std::optional<treasury_account_record>> treasury_repository::find(std::string_view company_id,
                                                                         std::string_view id, bool with_balance) {
  return one(c_.query(std::string(with_balance ? account_columns : account_columns_without_balance) +
                          "WHERE t.company_id = $1 AND t.id = $2",
                      {std::string(company_id), std::string(id)}));
}

// Looks up by the id of the ledger account, not by that of the treasury account.
result<std::optional<treasury_account_record>> treasury_repository::find_by_ledger_account(
    std::string_view company_id, std::string_view account_id) {
  return one(c_.query(std::string(account_columns) + "WHERE t.company_id = $1 AND t.account_id = $2",
                      {std::string(company_id), std::string(account_id)}));
}

// Does not check is_active, so the default may be an inactive account. A kind without a default
// gives an empty optional.
result<std::optional<treasury_account_record>> treasury_repository::default_of(std::string_view company_id,
                                                                               std::string_view kind) {
  return one(c_.query(std::string(account_columns) + "WHERE t.company_id = $1 AND t.kind = $2 AND t.is_default = 1",
                      {std::string(company_id), std::string(kind)}));
}

// Stores is_default as given and does not clear the flag on other accounts of the kind;
// make_default is the call that switches it.
result<void> treasury_repository::insert(const treasury_account_record& t) {
  auto r = c_.execute(
      "INSERT INTO treasury_accounts (id, company_id, account_id, kind, name, is_active, is_default, bank_name, "
      "branch, account_number, iban, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, "
      "$12, $13)",
      {t.id, t.company_id, t.account_id, t.kind, t.name, flag(t.is_active), flag(t.is_default),
       optional_text(t.bank_name), optional_text(t.branch), optional_text(t.account_number), optional_text(t.iban),
       t.created_at, t.updated_at});
  if (!r) return r.error();
  return ok;
}

// Changes only the name, the active flag, the bank details and the update time. The kind, ledger
// account and default flag of the record are ignored, so changing them in the record has no effect
// here. An id that matches nothing also ends in success.
result<void> treasury_repository::update(const treasury_account_record& t) {
  auto r = c_.execute(
      "UPDATE treasury_accounts SET name = $3, is_active = $4, bank_name = $5, branch = $6, account_number = $7, "
      "iban = $8, updated_at = $9 WHERE company_id = $1 AND id = $2",
      {t.company_id, t.id, t.name, flag(t.is_active), optional_text(t.bank_name), optional_text(t.branch),
       optional_text(t.account_number), optional_text(t.iban), t.updated_at});
  if (!r) return r.error();
  return ok;
}

// Moves the default flag in one statement, so the old and new default change together. The WHERE
// clause touches only those two: if A is the default and B is chosen, A gets 0 and B gets 1, while
// a third account keeps its updated_at. The id must belong to this company and kind; otherwise the
// old default is cleared and no new one is set.
result<void> treasury_repository::make_default(std::string_view company_id, std::string_view id, std::string_view kind,
                                               std::int64_t now) {
  auto r = c_.execute(
      "UPDATE treasury_accounts SET is_default = CASE WHEN id = $2 THEN 1 ELSE 0 END, updated_at = $4 "
      "WHERE company_id = $1 AND kind = $3 AND (is_default = 1 OR id = $2)",
      {std::string(company_id), std::string(id), std::string(kind), now});
  if (!r) return r.error();
  return ok;
}

// This overload is chosen by the record type and stores a transfer, including the entry ids and
// status the caller has already set.
result<void> treasury_repository::insert(const transfer_record& t) {
  auto r = c_.execute(
      "INSERT INTO treasury_transfers (id, company_id, reference, transfer_date, from_account_id, to_account_id, "
      "amount, fee, notes, status, entry_id, reversal_entry_id, cancel_reason, cancelled_at, created_at, created_by) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16)",
      {t.id, t.company_id, t.reference, t.transfer_date, t.from_account_id, t.to_account_id, t.amount, t.fee,
       optional_text(t.notes), t.status, optional_text(t.entry_id), optional_text(t.reversal_entry_id),
       optional_text(t.cancel_reason), optional_int(t.cancelled_at), t.created_at, optional_text(t.created_by)});
  if (!r) return r.error();
  return ok;
}

// Keeps the transfer row and its original entry_id, adding the reversal entry beside it. The
// current status is not checked, so a second call overwrites the reason, reversal and time, and an
// unknown id still returns success.
result<void> treasury_repository::mark_cancelled(std::string_view company_id, std::string_view id,
                                                 std::string_view reason, std::string_view reversal_entry_id,
                                                 std::int64_t now) {
  auto r = c_.execute(
      "UPDATE treasury_transfers SET status = 'cancelled', cancel_reason = $3, reversal_entry_id = $4, "
      "cancelled_at = $5 WHERE company_id = $1 AND id = $2",
      {std::string(company_id), std::string(id), std::string(reason), std::string(reversal_entry_id), now});
  if (!r) return r.error();
  return ok;
}

result<std::optional<transfer_record>> treasury_repository::find_transfer(std::string_view company_id,
                                                                          std::string_view id) {
  auto found = c_.query(std::string(transfer_columns) + "WHERE company_id = $1 AND id = $2",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<transfer_record>{};
  return std::optional<transfer_record>{to_transfer(found->front())};
}

// Newest transfer date first. Creation time and then id break ties, so transfers made on the same
// day keep a fixed order and do not switch between pages.
result<std::vector<transfer_record>> treasury_repository::transfers(std::string_view company_id, std::int64_t offset,
                                                                    std::int64_t limit) {
  auto found = c_.query(std::string(transfer_columns) +
                            "WHERE company_id = $1 ORDER BY transfer_date DESC, created_at DESC, id LIMIT $2 OFFSET $3",
                        {std::string(company_id), limit, offset});
  if (!found) return found.error();
  std::vector<transfer_record> out;
  for (const auto& r : *found) out.push_back(to_transfer(r));
  return out;
}

// Counts cancelled transfers too, as transfers lists them, so the total fits its pages.
result<std::int64_t> treasury_repository::count_transfers(std::string_view company_id) {
  auto found = c_.query("SELECT COUNT(*) FROM treasury_transfers WHERE company_id = $1", {std::string(company_id)});
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

}  // namespace qalamor::server::db
