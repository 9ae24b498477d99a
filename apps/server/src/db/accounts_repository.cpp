/*
 * Reads and writes account rows through the connection the repository was given, with the company
 * id as part of each statement. Record reads share one column list and one row mapper; single
 * lookups then pass through a helper that separates a failed query from a missing row, and counts
 * through one that takes the first cell. Database errors are returned to the caller unchanged. The
 * writes run no checks of their own: child_count and has_lines are separate queries that a caller
 * has to run before remove if it wants their answer.
 */
#include "db/accounts_repository.hpp"

namespace qalamor::server::db {
namespace {

// The order here is a contract with to_account, which reads cells by position. The text ends in a
// space so that callers can append their WHERE directly.
constexpr const char* columns =
    "SELECT id, company_id, code, name, name_en, account_type, parent_id, is_header, is_system, is_active, "
    "description, party_kind, created_at, updated_at FROM accounts ";

// Aggregate initialisation ties three orders together: the selected columns, these cells and the
// fields of account_record. Moving a field in only one of them would put values in the wrong
// place, often without a compile error.
account_record to_account(const row& r) {
  return {text(r[0]),      text(r[1]),      text(r[2]),         text(r[3]),         opt_text(r[4]),
          text(r[5]),      opt_text(r[6]),  integer(r[7]) != 0, integer(r[8]) != 0, integer(r[9]) != 0,
          opt_text(r[10]), opt_text(r[11]), integer(r[12]),     integer(r[13])};
}

// Keeps three outcomes apart: an error for a failed query, an empty optional for no row, and a
// filled one for the first row.
result<std::optional<account_record>> one(result<rows> found) {
  if (!found) return found.error();
  if (found->empty()) return std::optional<account_record>{};
  return std::optional<account_record>{to_account(found->front())};
}

result<std::int64_t> scalar(result<rows> found) {
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

}  // namespace

result<std::vector<account_record>> accounts_repository::list(std::string_view company_id, bool active_only) {
  auto found = c_.query(
      std::string(columns) + "WHERE company_id = $1" + (active_only ? " AND is_active = 1" : "") + " ORDER BY code",
      {std::string(company_id)});
  if (!found) return found.error();
  std::vector<account_record> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back(to_account(r));
  return out;
}

result<std::optional<account_record>> accounts_repository::find(std::string_view company_id, std::string_view id) {
  return one(
      c_.query(std::string(columns) + "WHERE company_id = $1 AND id = $2", {std::string(company_id), std::string(id)}));
}

result<std::optional<account_record>> accounts_repository::find_by_code(std::string_view company_id,
                                                                        std::string_view code) {
  return one(c_.query(std::string(columns) + "WHERE company_id = $1 AND code = $2",
                      {std::string(company_id), std::string(code)}));
}

result<std::int64_t> accounts_repository::count(std::string_view company_id) {
  return scalar(c_.query("SELECT COUNT(*) FROM accounts WHERE company_id = $1", {std::string(company_id)}));
}

result<std::int64_t> accounts_repository::child_count(std::string_view company_id, std::string_view id) {
  return scalar(c_.query("SELECT COUNT(*) FROM accounts WHERE company_id = $1 AND parent_id = $2",
                         {std::string(company_id), std::string(id)}));
}

result<bool> accounts_repository::has_lines(std::string_view company_id, std::string_view id) {
  // The selected value is irrelevant, since only the presence of a row counts. LIMIT 1 lets the
  // search stop at the first line.
  auto found = c_.query("SELECT 1 FROM journal_lines WHERE company_id = $1 AND account_id = $2 LIMIT 1",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  return !found->empty();
}

result<std::vector<std::string>> accounts_repository::codes_starting(std::string_view company_id,
                                                                     std::string_view prefix) {
  // A range on the text keeps the prefix out of LIKE patterns.
  const std::string low(prefix);
  // The appended bytes are U+10FFFF, the highest code point, in UTF-8. In byte order, prefix "11"
  // gives a range that takes in "11", "1101" and "119" but leaves out "12".
  const std::string high = low + "\xf4\x8f\xbf\xbf";
  auto found = c_.query("SELECT code FROM accounts WHERE company_id = $1 AND code >= $2 AND code < $3 ORDER BY code",
                        {std::string(company_id), low, high});
  if (!found) return found.error();
  std::vector<std::string> out;
  for (const auto& r : *found) out.push_back(text(r[0]));
  return out;
}

result<void> accounts_repository::insert(const account_record& a) {
  auto r = c_.execute(
      "INSERT INTO accounts (id, company_id, code, name, name_en, account_type, parent_id, is_header, is_system, "
      "is_active, description, party_kind, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, "
      "$11, $12, $13, $14)",
      {a.id, a.company_id, a.code, a.name, optional_text(a.name_en), a.account_type, optional_text(a.parent_id),
       flag(a.is_header), flag(a.is_system), flag(a.is_active), optional_text(a.description),
       optional_text(a.party_kind), a.created_at, a.updated_at});
  if (!r) return r.error();
  return ok;
}

// The company and id only select the row, so neither can be changed here. The is_system flag and
// created_at are not in the SET list: changes to them in the record are ignored.
result<void> accounts_repository::update(const account_record& a) {
  auto r = c_.execute(
      "UPDATE accounts SET code = $3, name = $4, name_en = $5, account_type = $6, parent_id = $7, is_header = $8, "
      "is_active = $9, description = $10, party_kind = $11, updated_at = $12 WHERE company_id = $1 AND id = $2",
      {a.company_id, a.id, a.code, a.name, optional_text(a.name_en), a.account_type, optional_text(a.parent_id),
       flag(a.is_header), flag(a.is_active), optional_text(a.description), optional_text(a.party_kind), a.updated_at});
  if (!r) return r.error();
  return ok;
}

result<void> accounts_repository::remove(std::string_view company_id, std::string_view id) {
  auto r =
      c_.execute("DELETE FROM accounts WHERE company_id = $1 AND id = $2", {std::string(company_id), std::string(id)});
  if (!r) return r.error();
  return ok;
}

}  // namespace qalamor::server::db
