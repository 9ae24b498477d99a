/*
 * Stores journal entries, their lines and revisions, and keeps two running tables,
 * account_day_totals and party_balances, in step with the lines. Lines are written and removed
 * through add_to_balances, with sign 1 or -1, so most balance queries read the running tables
 * instead of adding up lines. An entry's row has to exist before its first line goes in and until
 * its lines are deleted, because the totals look up its source type. No transaction is opened
 * here, so lines and totals change together only within one the caller holds.
 */
#include "db/journal_repository.hpp"

#include <algorithm>
#include <cctype>
#include "db/sql_params.hpp"

namespace qalamor::server::db {
namespace {

// Shared by find, for_source and list. to_entry reads these columns by position, so a column added
// or moved here has to be added or moved there too. The trailing space lets a caller append WHERE
// directly.
constexpr const char* entry_columns =
    "SELECT id, company_id, entry_number, entry_date, description, notes, status, is_auto, source_type, source_id, "
    "source_ref, reversal_of, reversed_by, total_debit, total_credit, revision_count, created_at, created_by, "
    "created_by_name, updated_at FROM journal_entries ";

// Turns one row of entry_columns into a record; index 0 is id and index 19 is updated_at. Nullable
// columns go through opt_text so that null stays distinct from an empty text.
journal_entry_record to_entry(const row& r) {
  journal_entry_record e;
  e.id = text(r[0]);
  e.company_id = text(r[1]);
  e.entry_number = integer(r[2]);
  e.entry_date = text(r[3]);
  e.description = text(r[4]);
  e.notes = opt_text(r[5]);
  e.status = text(r[6]);
  e.is_auto = integer(r[7]) != 0;
  e.source_type = text(r[8]);
  e.source_id = opt_text(r[9]);
  e.source_ref = opt_text(r[10]);
  e.reversal_of = opt_text(r[11]);
  e.reversed_by = opt_text(r[12]);
  e.total_debit = integer(r[13]);
  e.total_credit = integer(r[14]);
  e.revision_count = integer(r[15]);
  e.created_at = integer(r[16]);
  e.created_by = opt_text(r[17]);
  e.created_by_name = opt_text(r[18]);
  e.updated_at = integer(r[19]);
  return e;
}

// The WHERE clause of a journal list, with its parameters after $1 (the company).
std::string where_of(const journal_filter& f, std::vector<value>& params, bool with_search) {
  // The caller must have put the company into params already, since $1 is written as fixed text
  // here and the numbering goes on from the vector's size.
  std::string w = " WHERE company_id = $1";
  // Adds a value and returns its placeholder, which keeps text and parameters in step. With only
  // the company present, the first call yields $2.
  const auto next = [&](value v) {
    params.push_back(std::move(v));
    return sql_part("", params.size());
  };
  if (f.from) w += " AND entry_date >= " + next(*f.from);
  if (f.to) w += " AND entry_date <= " + next(*f.to);
  if (f.source_type) w += " AND source_type = " + next(*f.source_type);
  if (f.is_auto) w += " AND is_auto = " + next(flag(*f.is_auto));
  // An empty search text counts as no search. summary passes with_search as false, so its figures
  // ignore the text.
  if (with_search && f.q && !f.q->empty()) {
    // A leading # is dropped for the number test only; the LIKE pattern keeps the text as typed. A
    // search for #1042 looks for "%#1042%" in the description and source reference, and for entry
    // number 1042.
    std::string digits = *f.q;
    if (!digits.empty() && digits.front() == '#') digits.erase(0, 1);
    // At most 17 digits pass, which always fit a 64-bit integer, so std::stoll below cannot throw
    // for range. Longer digit strings are still searched as text. The unsigned char parameter
    // matters because std::isdigit is undefined for negative char values, as bytes of non-ASCII
    // text can be.
    const bool number = !digits.empty() && digits.size() < 18 &&
                        std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
    // One parameter serves both LIKE tests, as the same placeholder is written twice.
    const std::string pattern = next(like_anywhere(*f.q));
    // The parentheses hold the OR branches together; without them a match on source_ref or
    // entry_number would get past the company and date conditions.
    w += " AND (description LIKE " + pattern + " ESCAPE '\\' OR source_ref LIKE " + pattern + " ESCAPE '\\'";
    if (number) w += " OR entry_number = " + next(std::int64_t{std::stoll(digits)});
    w += ")";
  }
  return w;
}

// Builds the list for an IN condition, one placeholder per id, numbered after what params already
// holds: two ids after four parameters give ($5, $6). No ids would give (), so both callers return
// early on an empty list.
std::string in_list(const std::vector<std::string>& ids, std::vector<value>& params) {
  std::string out = "(";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    params.emplace_back(ids[i]);
    out += sql_part(i ? ", " : "", params.size());
  }
  return out + ")";
}

}  // namespace

// Makes a LIKE pattern that finds the text anywhere, with the wildcards and the backslash escaped
// so they match themselves: 50%_a becomes %50\%\_a%. The query using it has to say ESCAPE '\', as
// where_of does.
std::string like_anywhere(std::string_view text) {
  std::string out = "%";
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('%');
  return out;
}

// Writes the header only. The totals are stored as given and not checked against the lines, which
// insert_line adds afterwards.
result<void> journal_repository::insert_entry(const journal_entry_record& e) {
  auto r = c_.execute(
      "INSERT INTO journal_entries (id, company_id, entry_number, entry_date, description, notes, status, is_auto, "
      "source_type, source_id, source_ref, reversal_of, reversed_by, total_debit, total_credit, revision_count, "
      "created_at, created_by, created_by_name, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, "
      "$12, $13, $14, $15, $16, $17, $18, $19, $20)",
      {e.id,
       e.company_id,
       e.entry_number,
       e.entry_date,
       e.description,
       optional_text(e.notes),
       e.status,
       flag(e.is_auto),
       e.source_type,
       optional_text(e.source_id),
       optional_text(e.source_ref),
       optional_text(e.reversal_of),
       optional_text(e.reversed_by),
       e.total_debit,
       e.total_credit,
       e.revision_count,
       e.created_at,
       optional_text(e.created_by),
       optional_text(e.created_by_name),
       e.updated_at});
  if (!r) return r.error();
  return ok;
}

// Writes the line, then adds its amounts to the running balances. The entry must be stored first,
// or add_to_balances reports an error. The date passed here is kept on the line itself and also
// picks the day total, so it should be the entry's own date.
result<void> journal_repository::insert_line(const std::string& company_id, const std::string& entry_date,
                                             const journal_line_record& l) {
  auto r = c_.execute(
      "INSERT INTO journal_lines (id, entry_id, company_id, line_no, account_id, debit, credit, description, "
      "customer_id, supplier_id, cost_center, project_id, entry_date) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, "
      "$10, $11, $12, $13)",
      {l.id, l.entry_id, company_id, l.line_no, l.account_id, l.debit, l.credit, optional_text(l.description),
       optional_text(l.customer_id), optional_text(l.supplier_id), optional_text(l.cost_center),
       optional_text(l.project_id), entry_date});
  if (!r) return r.error();
  // Sign 1 adds the amounts; delete_lines passes -1 to take the same amounts out again.
  return add_to_balances(company_id, l.entry_id, l.account_id, entry_date, l.debit, l.credit, l.customer_id,
                         l.supplier_id, 1);
}

// The running balances follow every line written or removed: the account's day and, on a
// receivable or payable account, the party's balance.
result<void> journal_repository::add_to_balances(const std::string& company_id, const std::string& entry_id,
                                                 const std::string& account_id, const std::string& entry_date,
                                                 std::int64_t debit, std::int64_t credit,
                                                 const std::optional<std::string>& customer_id,
                                                 const std::optional<std::string>& supplier_id, std::int64_t sign) {
  // Selecting from journal_entries gets the entry's source type, so closing entries gather in
  // their own row for the same account and day, and sums_by_account can leave them out. The first
  // line of a day creates the row and later ones add to it: debits of 500 and 200 leave 700, and
  // removing the first, sent as -500, leaves 200. The row stays even when it comes down to zero.
  auto day = c_.execute(
      "INSERT INTO account_day_totals (company_id, account_id, entry_date, is_closing, debit, credit) "
      "SELECT $1, $2, $3, CASE WHEN e.source_type = 'closing' THEN 1 ELSE 0 END, $4, $5 FROM journal_entries e "
      "WHERE e.id = $6 ON CONFLICT (company_id, account_id, entry_date, is_closing) DO UPDATE SET "
      "debit = account_day_totals.debit + excluded.debit, credit = account_day_totals.credit + excluded.credit",
      {company_id, account_id, entry_date, sign * debit, sign * credit, entry_id});
  if (!day) return day.error();
  // The SELECT gives no row when the entry is absent, and then nothing is inserted without the
  // database raising an error. The row count is the only sign of it.
  if (*day != 1) return error{std::string(failed), "a journal line without its entry"};
  // A line can name a customer, a supplier, both or neither; each one named is handled on its own.
  for (const auto& [kind, party] :
       {std::pair<const char*, const std::optional<std::string>&>{"customer", customer_id},
        std::pair<const char*, const std::optional<std::string>&>{"supplier", supplier_id}}) {
    if (!party) continue;
    // The party's net is debit minus credit, so a customer who owes has a positive net: a debit of
    // 1000 and then a credit of 400 leave 600. The accounts condition admits only accounts whose
    // party_kind matches. A customer named on a line of another account, such as sales, changes
    // nothing, which is why zero rows is not an error here.
    auto w = c_.execute(
        "INSERT INTO party_balances (company_id, party_kind, party_id, net) SELECT $1, $2, $3, $4 FROM accounts a "
        "WHERE a.id = $5 AND a.party_kind = $2 ON CONFLICT (company_id, party_kind, party_id) DO UPDATE SET "
        "net = party_balances.net + excluded.net",
        {company_id, std::string(kind), *party, sign * (debit - credit), account_id});
    if (!w) return w.error();
  }
  return ok;
}

// Takes an entry's lines out of the running balances and then deletes them. The entry's row must
// still be there, since add_to_balances looks it up; an entry without lines passes through with no
// change.
result<void> journal_repository::delete_lines(std::string_view company_id, std::string_view entry_id) {
  // Read before the DELETE, because the stored lines are the only source of the amounts, dates and
  // parties to take back. Using the date on the line means the right day is reduced even if the
  // header's date has changed since.
  auto old = c_.query(
      "SELECT account_id, entry_date, debit, credit, customer_id, supplier_id FROM journal_lines "
      "WHERE company_id = $1 AND entry_id = $2",
      {std::string(company_id), std::string(entry_id)});
  if (!old) return old.error();
  for (const auto& l : *old)
    if (auto w = add_to_balances(std::string(company_id), std::string(entry_id), text(l[0]), text(l[1]), integer(l[2]),
                                 integer(l[3]), opt_text(l[4]), opt_text(l[5]), -1);
        !w)
      return w;
  auto r = c_.execute("DELETE FROM journal_lines WHERE company_id = $1 AND entry_id = $2",
                      {std::string(company_id), std::string(entry_id)});
  if (!r) return r.error();
  return ok;
}

// Updates the date, description, totals, revision count and update time, and leaves the other
// columns alone. The lines carry their own copy of the date, and the day totals are kept by it, so
// after a date change the lines have to be deleted and inserted again with the new date.
result<void> journal_repository::update_header(const journal_entry_record& e) {
  auto r = c_.execute(
      "UPDATE journal_entries SET entry_date = $3, description = $4, total_debit = $5, total_credit = $6, "
      "revision_count = $7, updated_at = $8 WHERE company_id = $1 AND id = $2",
      {e.company_id, e.id, e.entry_date, e.description, e.total_debit, e.total_credit, e.revision_count, e.updated_at});
  if (!r) return r.error();
  return ok;
}

// Changes the status and the link to the reversing entry, not the balances. The sums here do not
// look at the status, so a reversed entry still counts in full and is offset only by the lines of
// the entry that reverses it.
result<void> journal_repository::mark_reversed(std::string_view company_id, std::string_view id,
                                               std::string_view reversed_by, std::int64_t now) {
  auto r = c_.execute(
      "UPDATE journal_entries SET status = 'reversed', reversed_by = $3, updated_at = $4 WHERE company_id = $1 AND id "
      "= $2",
      {std::string(company_id), std::string(id), std::string(reversed_by), now});
  if (!r) return r.error();
  return ok;
}

// Returns the header without its lines; those come from lines. An id of another company gives an
// empty optional, the same as an unknown id.
result<std::optional<journal_entry_record>> journal_repository::find(std::string_view company_id, std::string_view id) {
  auto found = c_.query(std::string(entry_columns) + "WHERE company_id = $1 AND id = $2",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<journal_entry_record>{};
  return std::optional<journal_entry_record>{to_entry(found->front())};
}

// Reads an entry's lines in line order, with the account's code and name for display. The party
// joins are LEFT joins so that lines without a customer or supplier are kept; party_name is then
// empty. If both are named, COALESCE shows the customer's name.
result<std::vector<journal_line_record>> journal_repository::lines(std::string_view company_id,
                                                                   std::string_view entry_id) {
  auto found = c_.query(
      "SELECT l.id, l.entry_id, l.line_no, l.account_id, l.debit, l.credit, l.description, l.customer_id, "
      "l.supplier_id, l.cost_center, l.project_id, a.code, a.name, COALESCE(cu.name, su.name) "
      "FROM journal_lines l JOIN accounts a ON a.id = l.account_id "
      "LEFT JOIN customers cu ON cu.id = l.customer_id AND cu.company_id = l.company_id "
      "LEFT JOIN suppliers su ON su.id = l.supplier_id AND su.company_id = l.company_id "
      "WHERE l.company_id = $1 AND l.entry_id = $2 ORDER BY l.line_no",
      {std::string(company_id), std::string(entry_id)});
  if (!found) return found.error();
  std::vector<journal_line_record> out;
  out.reserve(found->size());
  for (const auto& r : *found) {
    journal_line_record l;
    l.id = text(r[0]);
    l.entry_id = text(r[1]);
    l.line_no = integer(r[2]);
    l.account_id = text(r[3]);
    l.debit = integer(r[4]);
    l.credit = integer(r[5]);
    l.description = opt_text(r[6]);
    l.customer_id = opt_text(r[7]);
    l.supplier_id = opt_text(r[8]);
    l.cost_center = opt_text(r[9]);
    l.project_id = opt_text(r[10]);
    l.account_code = text(r[11]);
    l.account_name = text(r[12]);
    l.party_name = opt_text(r[13]);
    out.push_back(std::move(l));
  }
  return out;
}

// One source can have several entries, so all of them are returned, lowest entry number first. No
// match gives an empty vector.
result<std::vector<journal_entry_record>> journal_repository::for_source(std::string_view company_id,
                                                                         std::string_view source_type,
                                                                         std::string_view source_id) {
  auto found = c_.query(std::string(entry_columns) +
                            "WHERE company_id = $1 AND source_type = $2 AND source_id = $3 ORDER BY entry_number",
                        {std::string(company_id), std::string(source_type), std::string(source_id)});
  if (!found) return found.error();
  std::vector<journal_entry_record> out;
  for (const auto& r : *found) out.push_back(to_entry(r));
  return out;
}

// Returns one page of headers, newest date first and, within a date, highest entry number first.
result<std::vector<journal_entry_record>> journal_repository::list(std::string_view company_id,
                                                                   const journal_filter& f) {
  std::vector<value> params{std::string(company_id)};
  std::string sql = std::string(entry_columns) + where_of(f, params, true);
  // Limit and offset have to be added after where_of has run, as placeholders are numbered by
  // position in params. With only a from date set, the company is $1, the date $2, the limit $3
  // and the offset $4.
  params.emplace_back(f.limit);
  sql += sql_part(" ORDER BY entry_date DESC, entry_number DESC LIMIT ", params.size());
  params.emplace_back(f.offset);
  sql += sql_part(" OFFSET ", params.size());
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  std::vector<journal_entry_record> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back(to_entry(r));
  return out;
}

// Uses the same conditions as list, search text included, and ignores limit and offset, so it
// gives the total that list's pages add up to.
result<std::int64_t> journal_repository::count(std::string_view company_id, const journal_filter& f) {
  std::vector<value> params{std::string(company_id)};
  const std::string sql = "SELECT COUNT(*) FROM journal_entries" + where_of(f, params, true);
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

// Counts and totals over the filtered entries. The search text is left out, so the count here can
// be higher than what count returns for the same filter.
result<journal_summary> journal_repository::summary(std::string_view company_id, const journal_filter& f) {
  std::vector<value> params{std::string(company_id)};
  // SUM over no rows is null, so COALESCE turns it into 0. is_auto is stored as a 0 or 1 flag,
  // which makes its sum the number of automatic entries: of 10 entries with a sum of 7, 3 are
  // manual.
  const std::string sql =
      "SELECT COUNT(*), COALESCE(SUM(is_auto), 0), COALESCE(SUM(total_debit), 0) FROM journal_entries" +
      where_of(f, params, false);
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  journal_summary s;
  if (!found->empty()) {
    s.count = integer(found->front()[0]);
    s.automatic = integer(found->front()[1]);
    s.manual = s.count - s.automatic;
    s.total_debit = integer(found->front()[2]);
  }
  return s;
}

result<std::int64_t> journal_repository::line_count(std::string_view company_id) {
  auto found = c_.query("SELECT COUNT(*) FROM journal_lines WHERE company_id = $1", {std::string(company_id)});
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

// Adds one step of an entry's edit history. The company comes as its own argument because
// revision_record does not carry it in the values written here.
result<void> journal_repository::insert_revision(const std::string& company_id, const revision_record& v) {
  auto r = c_.execute(
      "INSERT INTO journal_revisions (id, entry_id, company_id, revision_no, edited_at, edited_by, edited_by_label, "
      "reason, old_header, new_header, old_lines, new_lines, changed_fields) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, "
      "$9, $10, $11, $12, $13)",
      {v.id, v.entry_id, company_id, v.revision_no, v.edited_at, optional_text(v.edited_by),
       optional_text(v.edited_by_label), v.reason, v.old_header, v.new_header, v.old_lines, v.new_lines,
       v.changed_fields});
  if (!r) return r.error();
  return ok;
}

// Latest revision first. The record is filled by position, so the column order has to follow the
// members of revision_record.
result<std::vector<revision_record>> journal_repository::revisions(std::string_view company_id,
                                                                   std::string_view entry_id) {
  auto found = c_.query(
      "SELECT id, entry_id, revision_no, edited_at, edited_by, edited_by_label, reason, old_header, new_header, "
      "old_lines, new_lines, changed_fields FROM journal_revisions WHERE company_id = $1 AND entry_id = $2 "
      "ORDER BY revision_no DESC",
      {std::string(company_id), std::string(entry_id)});
  if (!found) return found.error();
  std::vector<revision_record> out;
  for (const auto& r : *found)
    out.push_back({text(r[0]), text(r[1]), integer(r[2]), integer(r[3]), opt_text(r[4]), opt_text(r[5]), text(r[6]),
                   text(r[7]), text(r[8]), text(r[9]), text(r[10]), text(r[11])});
  return out;
}

// Debit and credit sums per account, taken from the day totals and not from the lines. The through
// day itself is included, and without it all days count. Accounts with no day row are absent from
// the result, while one whose lines were all removed can still appear with zeros.
result<std::vector<account_sums>> journal_repository::sums_by_account(std::string_view company_id,
                                                                      std::optional<std::string> through,
                                                                      bool exclude_closing) {
  std::vector<value> params{std::string(company_id)};
  std::string sql = "SELECT account_id, SUM(debit), SUM(credit) FROM account_day_totals WHERE company_id = $1";
  if (through) {
    params.emplace_back(*through);
    // The fixed $2 holds because the date is the only parameter that can follow the company.
    // Another condition with a value placed before it would need a computed number.
    sql += " AND entry_date <= $2";
  }
  if (exclude_closing) sql += " AND is_closing = 0";
  sql += " GROUP BY account_id";
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  std::vector<account_sums> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back({text(r[0]), integer(r[1]), integer(r[2])});
  return out;
}

// The opening balance of a group of accounts as debit minus credit: debits of 900 and credits of
// 250 before the day give 650. The day itself is excluded, so passing ledger's from date here
// gives the balance its first line starts from, with no day counted twice. Closing entries are
// included.
result<std::int64_t> journal_repository::balance_before(std::string_view company_id,
                                                        const std::vector<std::string>& account_ids,
                                                        std::string_view before) {
  if (account_ids.empty()) return 0;
  std::vector<value> params{std::string(company_id), std::string(before)};
  const std::string in = in_list(account_ids, params);
  auto found = c_.query(
      "SELECT COALESCE(SUM(debit - credit), 0) FROM account_day_totals WHERE company_id = $1 AND "
      "entry_date < $2 AND account_id IN " +
          in,
      std::span<const value>(params));
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

// Lists the lines of the given accounts between two dates, both included, oldest first. Entry
// number and line number settle the order within a day, which a running balance built on these
// rows depends on. When there are more rows than the limit, it is the latest ones that are cut.
result<std::vector<ledger_line>> journal_repository::ledger(std::string_view company_id,
                                                            const std::vector<std::string>& account_ids,
                                                            std::string_view from, std::string_view to,
                                                            std::int64_t limit) {
  if (account_ids.empty()) return std::vector<ledger_line>{};
  // The four fixed values must stay in this order ahead of the account ids: the SQL names them $1
  // to $4, and in_list numbers the accounts from $5.
  std::vector<value> params{std::string(company_id), std::string(from), std::string(to), limit};
  const std::string in = in_list(account_ids, params);
  auto found = c_.query(
      "SELECT l.id, l.entry_id, e.entry_number, l.entry_date, l.description, e.description, e.source_ref, "
      "e.source_type, COALESCE(cu.name, su.name), l.debit, l.credit FROM journal_lines l "
      "JOIN journal_entries e ON e.id = l.entry_id "
      "LEFT JOIN customers cu ON cu.id = l.customer_id AND cu.company_id = l.company_id "
      "LEFT JOIN suppliers su ON su.id = l.supplier_id AND su.company_id = l.company_id "
      "WHERE l.company_id = $1 AND l.entry_date >= $2 AND l.entry_date <= $3 AND l.account_id IN " +
          in + " ORDER BY l.entry_date, e.entry_number, l.line_no LIMIT $4",
      std::span<const value>(params));
  if (!found) return found.error();
  std::vector<ledger_line> out;
  out.reserve(found->size());
  for (const auto& r : *found)
    out.push_back({text(r[0]), text(r[1]), integer(r[2]), text(r[3]), opt_text(r[4]), text(r[5]), opt_text(r[6]),
                   text(r[7]), opt_text(r[8]), integer(r[9]), integer(r[10])});
  return out;
}

// Customers who owe, largest amount first and equal amounts by name, each as ((id, name), amount).
// It reads the running party balances, so settled customers and those in credit are left out by
// the net condition. The inner join also drops a balance with no matching customer row.
result<std::vector<std::pair<std::pair<std::string, std::string>, std::int64_t>>> journal_repository::debtors(
    std::string_view company_id) {
  auto found = c_.query(
      "SELECT p.party_id, c.name, p.net FROM party_balances p "
      "JOIN customers c ON c.id = p.party_id AND c.company_id = p.company_id "
      "WHERE p.company_id = $1 AND p.party_kind = 'customer' AND p.net > 0 ORDER BY p.net DESC, c.name",
      {std::string(company_id)});
  if (!found) return found.error();
  std::vector<std::pair<std::pair<std::string, std::string>, std::int64_t>> out;
  for (const auto& r : *found) out.push_back({{text(r[0]), text(r[1])}, integer(r[2])});
  return out;
}

// Positive when the customer owes, negative when the customer is in credit. The SUM with COALESCE
// makes a customer with no balance row come out as 0.
result<std::int64_t> journal_repository::customer_balance(std::string_view company_id, std::string_view customer_id) {
  auto found = c_.query(
      "SELECT COALESCE(SUM(net), 0) FROM party_balances WHERE company_id = $1 AND party_kind = 'customer' AND "
      "party_id = $2",
      {std::string(company_id), std::string(customer_id)});
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

// Splits a supplier's balance by the source type of the entries. This has to go through the lines,
// since party_balances keeps one net figure with no source. The sign is the reverse of that net:
// credit minus debit, so positive means owed to the supplier. A credit of 800 from one source type
// and a debit of 300 from another give 800 and -300, which is 500 owed.
result<std::vector<std::pair<std::string, std::int64_t>>> journal_repository::supplier_balance_by_source(
    std::string_view company_id, std::string_view supplier_id) {
  auto found = c_.query(
      "SELECT e.source_type, SUM(l.credit - l.debit) FROM journal_lines l JOIN accounts a ON a.id = l.account_id "
      "JOIN journal_entries e ON e.id = l.entry_id "
      "WHERE l.company_id = $1 AND l.supplier_id = $2 AND a.party_kind = 'supplier' GROUP BY e.source_type",
      {std::string(company_id), std::string(supplier_id)});
  if (!found) return found.error();
  std::vector<std::pair<std::string, std::int64_t>> out;
  for (const auto& r : *found) out.emplace_back(text(r[0]), integer(r[1]));
  return out;
}

// Tells whether any line names the party, on any account. A balance cannot answer this, since it
// may be zero after settlement or never written for lines on other accounts. LIMIT 1 is enough
// because only the presence of a row matters.
result<bool> journal_repository::party_has_lines(std::string_view company_id, std::string_view id, bool supplier) {
  auto found = c_.query(supplier ? "SELECT 1 FROM journal_lines WHERE company_id = $1 AND supplier_id = $2 LIMIT 1"
                                 : "SELECT 1 FROM journal_lines WHERE company_id = $1 AND customer_id = $2 LIMIT 1",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  return !found->empty();
}

}  // namespace qalamor::server::db
