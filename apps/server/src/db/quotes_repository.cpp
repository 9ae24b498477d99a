/*
 * Maps quotes to the generic document store and adds the queries that are special to them. Single
 * quotes are written and read through the store, driven by one shared table description. Lists,
 * totals and status counts build their own SQL over quotes joined to customers, from common filter
 * pieces. The status "expired" is worked out from a sent quote's expiry date, once in SQL and once
 * in C++, and both forms must agree.
 */
#include "db/quotes_repository.hpp"

#include "db/document_store.hpp"
#include "db/journal_repository.hpp"
#include "db/search_keys.hpp"
#include "db/sql_params.hpp"

namespace qalamor::server::db {
namespace {

// Built on the first call and then shared, so it outlives the stores made from it. The alias q is
// also written by hand in the conditions and the FROM clause below, so it cannot be changed here
// alone.
const document_kind<quote_record>& quote_kind() {
  using Q = quote_record;
  constexpr auto kept = stored_as::kept;
  static const document_kind<quote_record> kind{
      {.header = "quotes", .alias = "q", .lines = "quote_lines", .uuid = "uuid"},
      fields_of<Q>({
          {field<&Q::id>("id", stored_as::key), field<&Q::company_id>("company_id", stored_as::company),
           field<&Q::uuid>("uuid", kept), field<&Q::number>("quote_number", kept),
           field<&Q::reference>("quote_reference", kept), field<&Q::status>("status"),
           field<&Q::issue_date>("issue_date"), field<&Q::expiry_date>("expiry_date"),
           field<&Q::customer_id>("customer_id"), field<&Q::notes>("notes"),
           field<&Q::terms_conditions>("terms_conditions")},
          priced_total_fields<Q>(),
          {field<&Q::converted_invoice_id>("converted_invoice_id"), field<&Q::created_at>("created_at", kept),
           field<&Q::updated_at>("updated_at"), field<&Q::created_by>("created_by", kept)},
      }),
      &Q::lines,
      priced_line_fields("quote_id")};
  return kind;
}

document_store<quote_record> store_of(connection& c) { return {c, quote_kind()}; }

// today is the placeholder number, not the date. The comparison is strict, so a quote still shows
// as sent on its expiry day, and one without an expiry date never expires.
std::string shown_sql(std::size_t today) {
  return sql_part("CASE WHEN q.status = 'sent' AND q.expiry_date IS NOT NULL AND q.expiry_date < ", today) +
         " THEN 'expired' ELSE q.status END";
}

// Leaves the status out, because status_counts needs the filter without it.
std::string base_where(const quote_filter& f, std::vector<value>& params) {
  std::string w = " WHERE q.company_id = $1" + quote_kind().party_and_dates(f.customer_id, f.from, f.to, params);
  if (f.q && !f.q->empty()) {
    params.emplace_back(like_anywhere(*f.q));
    // The number is saved before search_filter pushes more parameters. If the pattern is $2, a
    // search of two words goes on with $3 and $4.
    const std::size_t reference = params.size();
    const std::string words = search_filter("c", *f.q, params);
    // Each word condition starts with AND, so 1 = 1 gives it something to attach to. A quote
    // matches by its reference or by its customer's search text. If search_filter returns no text,
    // the second half is true and the query excludes nothing.
    w += sql_part(" AND (lower(q.quote_reference) LIKE lower(", reference) + ") ESCAPE '\\' OR (1 = 1" + words + "))";
  }
  return w;
}

// Filters on the shown status: asking for sent leaves out quotes past their expiry date, and
// asking for expired finds them although their stored status is sent.
std::string where_of(const quote_filter& f, std::vector<value>& params) {
  std::string w = base_where(f, params);
  if (f.status) w += shown_status_is(shown_sql, f.today, *f.status, params);
  return w;
}

// The left join keeps a quote whose customer row is missing; it can still be found by its
// reference.
constexpr const char* from_clause = " FROM quotes q LEFT JOIN customers c ON c.id = q.customer_id";

}  // namespace

// The C++ twin of shown_sql. Dates are compared as text, so both must be written in a form that
// sorts by date.
std::string quote_display_status(const quote_record& q, std::string_view today) {
  if (q.status == "sent" && q.expiry_date && *q.expiry_date < today) return "expired";
  return q.status;
}

result<void> quotes_repository::insert(const quote_record& q) { return store_of(c_).insert(q); }

// The header goes first, and if it fails the lines stay untouched. These are two steps, so run
// them inside one transaction to keep header and lines together.
result<void> quotes_repository::update(const quote_record& q) {
  auto store = store_of(c_);
  if (auto w = store.update(q); !w) return w;
  return store.replace_lines(q);
}

result<void> quotes_repository::remove(std::string_view company_id, std::string_view id) {
  return store_of(c_).remove(company_id, id);
}

result<std::optional<quote_record>> quotes_repository::find(std::string_view company_id, std::string_view id) {
  return store_of(c_).find(company_id, id);
}

result<std::optional<quote_record>> quotes_repository::find_by_uuid(std::string_view uuid) {
  return store_of(c_).find_by_uuid(uuid);
}

result<std::vector<quote_record>> quotes_repository::list(std::string_view company_id, const quote_filter& f) {
  std::vector<value> params{std::string(company_id)};
  std::string sql = "SELECT " + quote_kind().select_list() + from_clause + where_of(f, params);
  // Must follow where_of, since the page parameters are numbered after those of the filter. Quotes
  // of the same day are ordered by number, newest first.
  sql += page_of(" ORDER BY q.issue_date DESC, q.quote_number DESC", f.limit, f.offset, params);
  return store_of(c_).headers(sql, params);
}

result<std::int64_t> quotes_repository::count(std::string_view company_id, const quote_filter& f) {
  std::vector<value> params{std::string(company_id)};
  // The text first: where_of grows params, which the span must not see before it is done.
  const std::string sql = std::string("SELECT COUNT(*)") + from_clause + where_of(f, params);
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

// Of three sent quotes with one past its expiry date, the result holds sent with 2 and expired
// with 1. A status without quotes has no entry.
result<std::vector<std::pair<std::string, std::int64_t>>> quotes_repository::status_counts(std::string_view company_id,
                                                                                           const quote_filter& f) {
  std::vector<value> params{std::string(company_id)};
  const std::string where = base_where(f, params);
  params.emplace_back(f.today);
  // The same text, with the same placeholder, serves SELECT and GROUP BY, so today is passed once
  // and both expressions are identical.
  const std::string shown = shown_sql(params.size());
  auto found = c_.query("SELECT " + shown + ", COUNT(*)" + from_clause + where + " GROUP BY " + shown,
                        std::span<const value>(params));
  if (!found) return found.error();
  std::vector<std::pair<std::string, std::int64_t>> out;
  for (const auto& r : *found) out.emplace_back(text(r[0]), integer(r[1]));
  return out;
}

}  // namespace qalamor::server::db
