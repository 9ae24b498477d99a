/*
 * Stores invoices and credit notes through the shared document store, and keeps two derived tables
 * in step with them: counters per company and a text index of references. A header write is
 * wrapped by a hook that reads the invoice's figures before and after it, then moves the
 * difference into both tables. These are separate statements and no transaction is opened here, so
 * the caller has to hold one around a write. Lists build their SQL and parameters together, with
 * the company as $1. Totals come from the counters when the filters allow it and from the invoices
 * otherwise, and one loop sums either source.
 */
#include "db/invoices_repository.hpp"

#include <algorithm>

#include "common/text.hpp"
#include "db/journal_repository.hpp"
#include "db/search_keys.hpp"
#include "db/sql_params.hpp"
#include "domain/arabic_text.hpp"

namespace qalamor::server::db {
namespace {

// Declared ahead because invoice_kind stores its address.
result<void> track_invoice(connection& c, std::string_view company_id, std::string_view id, const header_write& write);

// The stores keep a reference to the kind, so it has to outlive them: it is built on the first
// call and lives as long as the process.
const document_kind<invoice_record>& invoice_kind() {
  using I = invoice_record;
  constexpr auto kept = stored_as::kept;
  // Rows are read back by position in the order of this list. The party, date and line order
  // columns are not named because the defaults of document_tables (customer_id, issue_date,
  // line_no) fit.
  static const document_kind<invoice_record> kind{
      {.header = "invoices",
       .alias = "i",
       .lines = "invoice_lines",
       .uuid = "uuid",
       .dependents = {{"invoice_events", "invoice_id"}}},
      fields_of<I>({
          {field<&I::id>("id", stored_as::key), field<&I::company_id>("company_id", stored_as::company),
           field<&I::uuid>("uuid", kept), field<&I::type>("invoice_type"), field<&I::status>("status"),
           field<&I::number>("invoice_number"), field<&I::reference>("invoice_reference"),
           field<&I::issue_date>("issue_date"), field<&I::due_date>("due_date"), field<&I::customer_id>("customer_id"),
           field<&I::customer_name>("customer_name"), field<&I::customer_tax_number>("customer_tax_number"),
           field<&I::payment_type>("payment_type"), field<&I::cash_account_id>("cash_account_id"),
           field<&I::locale>("invoice_locale"), field<&I::notes>("notes"), field<&I::warehouse_id>("warehouse_id")},
          priced_total_fields<I>(),
          {field<&I::paid>("paid_amount"),
           field<&I::credited>("credited_amount"),
           field<&I::stock_applied>("stock_applied"),
           field<&I::restock>("restock"),
           field<&I::original_invoice_id>("original_invoice_id"),
           field<&I::original_reference>("original_reference"),
           field<&I::original_uuid>("original_uuid"),
           field<&I::original_total>("original_total"),
           field<&I::original_kind>("original_kind"),
           field<&I::post_to_books>("post_to_books"),
           field<&I::not_posted_reason>("not_posted_reason"),
           field<&I::jofotara_status>("jofotara_status"),
           field<&I::jofotara_error>("jofotara_error"),
           field<&I::jofotara_unknown_at>("jofotara_unknown_at"),
           field<&I::jofotara_uuid>("jofotara_uuid"),
           field<&I::jofotara_qr>("jofotara_qr"),
           field<&I::jofotara_submitted_at>("jofotara_submitted_at"),
           field<&I::quote_id>("quote_id"),
           field<&I::issued_at>("issued_at"),
           field<&I::sent_at>("sent_at"),
           field<&I::cancelled_at>("cancelled_at"),
           field<&I::cancel_reason>("cancel_reason"),
           field<&I::created_at>("created_at", kept),
           field<&I::updated_at>("updated_at"),
           field<&I::created_by>("created_by")},
      }),
      &I::lines,
      fields_of<document_line_record>(
          {priced_line_fields("invoice_id"), {field<&document_line_record::original_item_id>("original_item_id")}}),
      track_invoice};
  return kind;
}

// Holds just two references, so one is made per call; it must not outlive the connection.
document_store<invoice_record> store_of(connection& c) { return {c, invoice_kind()}; }

// "posted": an invoice in the books (issued or marked sent).
constexpr const char* posted = "i.status IN ('issued', 'sent')";
// Not clamped: it turns negative once credits and payments pass the total, so its users test it
// against zero first.
constexpr const char* owing = "(i.total - i.credited_amount - i.paid_amount)";

// The SQL twin of display_status, with the same tests in the same order, so that filtering by a
// status finds the invoices that show it. The first match wins: with a total of 100, 40 credited
// and 60 paid, the credited test fails and the next gives paid, even past the due date. `today` is
// the number of a bound parameter, not a date.
std::string display_sql(std::size_t today) {
  return "CASE WHEN i.status = 'draft' THEN 'draft' WHEN i.status = 'cancelled' THEN 'cancelled' "
         "WHEN i.invoice_type = 'credit_note' THEN i.status "
         "WHEN i.credited_amount >= i.total AND i.total > 0 THEN 'credited' "
         "WHEN i.paid_amount + i.credited_amount >= i.total THEN 'paid' " +
         sql_part("WHEN i.due_date IS NOT NULL AND i.due_date < ", today) +
         " THEN 'overdue' WHEN i.paid_amount > 0 THEN 'partially_paid' ELSE i.status END";
}

// The trigram index of references: a phrase of the text, quotes doubled.
std::string phrase(std::string_view text) {
  // The outer quotes make the input one literal phrase, so query operators inside it are plain
  // text. The text A"1 becomes "A""1".
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + '"';
}

// What every filter, the order and the counts of the list read of an invoice: all of it in
// the index of a customer's invoices, so that a search by customer reads that index alone.
constexpr const char* key_columns =
    "id, company_id, customer_id, issue_date, created_at, status, invoice_type, due_date, invoice_number, subtotal, "
    "tax_amount, total, paid_amount, credited_amount";

// The invoices a search can match, found through indexes rather than by reading every
// invoice: a reference containing the query (its trigram index; under three characters, a
// number equal to it) or a customer whose search text holds every word of it.
std::string search_matches(std::string_view q, std::vector<value>& params) {
  // The SQL built here refers to the company as $1, so params must already start with it.
  const std::string typed(text::trim(domain::ascii_digits(q)));
  const std::string select = std::string("SELECT ") + key_columns + " FROM invoices WHERE ";
  std::string references;
  // Trigrams cannot match anything shorter than three characters. The length is counted in
  // characters because one Arabic letter takes two bytes.
  if (text::utf8_length(typed) >= 3) {
    // By id alone, so that the few matches are looked up by key (the index's rows are of
    // this company already) rather than every invoice of the company tested against them.
    params.emplace_back(phrase(typed));
    references =
        select +
        sql_part("id IN (SELECT invoice_id FROM invoice_reference_search WHERE invoice_reference_search MATCH ",
                 params.size());
    references += " AND company_id = $1)";
  } else if (!typed.empty() && typed.size() <= 2 &&
             std::all_of(typed.begin(), typed.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    // One or two ASCII digits reach stoi, so it can neither throw nor overflow; 07 finds number 7.
    // Other short text leaves the reference part empty and searches customers alone.
    params.emplace_back(static_cast<std::int64_t>(std::stoi(typed)));
    references = select + sql_part("company_id = $1 AND invoice_number = ", params.size());
  }
  // The words are bound once although their text goes into the statement twice: numbered
  // parameters let both copies of the customer subquery share the same values.
  const std::string words = search_filter("c", q, params);
  const std::string matched_customers = "SELECT c.id FROM customers c WHERE c.company_id = $1" + words;
  std::string customers = select + "company_id = $1 AND customer_id IN (" + matched_customers + ")";
  // The part below tests customer_id IS NULL separately because NULL NOT IN a non-empty list is
  // not true, which would drop a reference match that has no customer.
  if (references.empty()) return customers;
  // Each invoice once without sorting out doubles: the few reference matches leave out those of
  // a matched customer, whose invoices all come from the second part. The limit keeps the list's
  // own filters out of the first part, which would otherwise walk the company's index for them.
  return "SELECT * FROM (" + references + " AND (customer_id IS NULL OR customer_id NOT IN (" + matched_customers +
         ")) LIMIT -1) UNION ALL " + customers;
}

// A query that normalizes to nothing counts as no search, so the list is then read from the table
// itself.
bool searching(const invoice_filter& f) { return f.q && !domain::normalize_arabic(*f.q).empty(); }

// FROM and WHERE of the list without the view (tab counts apply every other filter). A
// search reads its matches first (their key columns, as `i`) and only those invoices.
std::string base_where(const invoice_filter& f, std::vector<value>& params) {
  // Each filter appends its value and then uses params.size() as its number, so a push must come
  // directly before the text that refers to it.
  std::string w = " FROM invoices i WHERE i.company_id = $1";
  // The matches take the alias i, which lets the filters below work on either source. They may
  // read only columns named in key_columns; another one would fail as soon as a search is active.
  if (searching(f)) w = " FROM (" + search_matches(*f.q, params) + ") i WHERE i.company_id = $1";
  if (f.type) {
    params.emplace_back(*f.type);
    w += sql_part(" AND i.invoice_type = ", params.size());
  }
  w += invoice_kind().party_and_dates(f.customer_id, f.from, f.to, params);
  if (f.status) w += shown_status_is(display_sql, f.today, *f.status, params);
  return w;
}

std::string view_where(const std::string& view, const invoice_filter& f, std::vector<value>& params) {
  if (view == "draft") return " AND i.status = 'draft'";
  // A condition that is never true gives an empty list, and in_tally_view agrees by returning
  // false for this view.
  if (view == "paid_by_cheque") return " AND 1 = 0";  // no cheques are kept by this service yet
  if (view == "unpaid" || view == "overdue") {
    // Has to pick the same invoices as the open flag of tally_of, or the tab's count and its list
    // would differ.
    std::string w = std::string(" AND ") + posted + " AND i.invoice_type <> 'credit_note' AND " + owing + " > 0";
    if (view == "overdue") {
      params.emplace_back(f.today);
      // Dates compare as text and strictly: an invoice due today is not overdue yet.
      w += sql_part(" AND i.due_date IS NOT NULL AND i.due_date < ", params.size());
    }
    return w;
  }
  return "";
}

std::string where_of(const invoice_filter& f, std::vector<value>& params) {
  std::string w = base_where(f, params);
  if (f.view) w += view_where(*f.view, f, params);
  return w;
}

// One row shaped like invoice_tallies: a kind of invoice and its figures.
struct tally_row {
  // Filled by position in aggregates, so the members follow the order of the columns selected
  // there. An empty due_date means none. A row read from a single invoice has invoices = 1.
  std::string status, type, due_date;
  bool numbered = false, open = false;
  std::int64_t invoices = 0, subtotal = 0, tax = 0, total = 0, owing = 0;
};

// The list's view over such a row.
bool in_tally_view(const std::optional<std::string>& view, const tally_row& t, std::string_view today) {
  if (!view) return true;
  if (*view == "draft") return t.status == "draft";
  if (*view == "unpaid") return t.open;
  // The empty text sorts before any date, so without the empty test an invoice with no due date
  // would count as overdue.
  if (*view == "overdue") return t.open && !t.due_date.empty() && t.due_date < today;
  return false;
}

// What one invoice adds to the list's counters (invoice_tallies): its kind and its figures.
struct tally {
  // The first three texts and the two flags choose the counter row; the amounts are what is added
  // to it. The reference serves the search index instead.
  std::string status, type, due_date, reference;
  bool numbered = false, open = false;
  std::int64_t subtotal = 0, tax = 0, total = 0, owing = 0;
  // Leaves the reference out because it does not affect the counters; track_invoice compares it
  // separately.
  bool same_kind_and_figures(const tally& o) const {
    return status == o.status && type == o.type && due_date == o.due_date && numbered == o.numbered && open == o.open &&
           subtotal == o.subtotal && tax == o.tax && total == o.total && owing == o.owing;
  }
};

result<std::optional<tally>> tally_of(connection& c, std::string_view company_id, std::string_view id) {
  // A missing due date is read as empty text because it is part of the counters' conflict key:
  // NULLs are distinct there, so a NULL would never meet its existing row and would add a new one
  // each time.
  auto found = c.query(
      "SELECT status, invoice_type, COALESCE(due_date, ''), invoice_number, subtotal, tax_amount, total, "
      "total - credited_amount - paid_amount, COALESCE(invoice_reference, '') FROM invoices "
      "WHERE company_id = $1 AND id = $2",
      {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  // No row is a normal answer: before an insert or after a removal, that side has nothing to
  // count.
  if (found->empty()) return std::optional<tally>{};
  const auto& r = found->front();
  // The reference is the ninth column but the fourth member, hence r[8] here.
  tally t{text(r[0]), text(r[1]), text(r[2]), text(r[8])};
  t.numbered = !is_null(r[3]);
  t.subtotal = integer(r[4]);
  t.tax = integer(r[5]);
  t.total = integer(r[6]);
  const std::int64_t owing = integer(r[7]);
  // A total of 100 with 40 paid is open and owes 60. Once the other 60 is paid it is no longer
  // open, so it moves to another counter row and owes 0 there.
  t.open = (t.status == "issued" || t.status == "sent") && t.type != "credit_note" && owing > 0;
  t.owing = t.open ? owing : 0;
  return std::optional<tally>{std::move(t)};
}

// Adds one invoice to its counter row with a sign of 1, or takes it out with -1; the sign itself
// is the change in the number of invoices. A row of 3 invoices totalling 300 becomes 2 and 180
// when one of 120 leaves. The row stays even when everything in it reaches zero.
result<void> add_tally(connection& c, std::string_view company_id, const tally& t, std::int64_t sign) {
  auto r = c.execute(
      "INSERT INTO invoice_tallies (company_id, status, invoice_type, due_date, is_numbered, is_open, invoices, "
      "subtotal, tax_amount, total, owing) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) "
      "ON CONFLICT (company_id, status, invoice_type, due_date, is_numbered, is_open) DO UPDATE SET "
      "invoices = invoice_tallies.invoices + excluded.invoices, subtotal = invoice_tallies.subtotal + "
      "excluded.subtotal, "
      "tax_amount = invoice_tallies.tax_amount + excluded.tax_amount, total = invoice_tallies.total + excluded.total, "
      "owing = invoice_tallies.owing + excluded.owing",
      {std::string(company_id), t.status, t.type, t.due_date, flag(t.numbered), flag(t.open), sign, sign * t.subtotal,
       sign * t.tax, sign * t.total, sign * t.owing});
  if (!r) return r.error();
  return ok;
}

result<void> index_reference(connection& c, std::string_view company_id, std::string_view id, const std::string& before,
                             const std::string& after) {
  // A changed reference is a delete followed by an insert. An empty text on either side skips its
  // half, so an invoice without a reference has no row in the index.
  if (before == after) return ok;
  if (!before.empty()) {
    // Found through the index by the old text, then told apart by the id.
    auto d = c.execute(
        "DELETE FROM invoice_reference_search WHERE rowid IN (SELECT rowid FROM invoice_reference_search WHERE "
        "invoice_reference_search MATCH $1 AND invoice_id = $2)",
        {phrase(before), std::string(id)});
    if (!d) return d.error();
  }
  if (!after.empty()) {
    auto w = c.execute("INSERT INTO invoice_reference_search (reference, invoice_id, company_id) VALUES ($1, $2, $3)",
                       {after, std::string(id), std::string(company_id)});
    if (!w) return w.error();
  }
  return ok;
}

// Every write of an invoice goes through here: the counters and the reference index follow
// the row as it was before and after.
result<void> track_invoice(connection& c, std::string_view company_id, std::string_view id, const header_write& write) {
  // Has to be read before the write: afterwards the old figures are gone, and with them the key of
  // the counter row to take them from.
  auto before = tally_of(c, company_id, id);
  if (!before) return before.error();
  // A failed write returns here, before the counters or the index are touched.
  if (auto w = write(); !w) return w.error();
  auto after = tally_of(c, company_id, id);
  if (!after) return after.error();
  // A write that changes neither, such as one to the notes, stops here and costs two reads.
  if (*before && *after && (*before)->same_kind_and_figures(**after) && (*before)->reference == (*after)->reference)
    return ok;
  // The old figures are taken out and the new ones put in, rather than a difference added, because
  // the counter row itself may change. Issuing a draft of 100 takes 1 and 100 from the draft row
  // and adds them to the issued row, with 100 owing if nothing is paid or credited.
  if (*before)
    if (auto r = add_tally(c, company_id, **before, -1); !r) return r;
  if (*after)
    if (auto r = add_tally(c, company_id, **after, 1); !r) return r;
  // A missing side passes an empty reference, so an insert only adds to the index and a removal
  // only deletes from it.
  return index_reference(c, company_id, id, *before ? (*before)->reference : std::string(),
                         *after ? (*after)->reference : std::string());
}

}  // namespace

// The order of the tests decides: with 30 of 100 paid and the due date past, the answer is
// overdue, not partially_paid. A change here needs the same change in display_sql.
std::string display_status(const invoice_record& r, std::string_view today) {
  if (r.status == "draft" || r.status == "cancelled" || r.type == "credit_note") return r.status;
  // Without the test on the total, an invoice of 0 would show as credited with nothing credited;
  // it goes on to the next test and shows as paid.
  if (r.credited >= r.total && r.total > 0) return "credited";
  if (r.paid + r.credited >= r.total) return "paid";
  if (r.due_date && *r.due_date < today) return "overdue";
  if (r.paid > 0) return "partially_paid";
  return r.status;
}

std::int64_t remaining_of(const invoice_record& r) {
  if (r.type == "credit_note" || (r.status != "issued" && r.status != "sent")) return 0;
  // Payments and credits can pass the total: 100 less 80 credited and 30 paid is -10, reported as
  // 0.
  return std::max<std::int64_t>(r.total - r.credited - r.paid, 0);
}

// The header goes in before the lines that name it. An error on a line is returned without undoing
// what was written before it, which is left to the caller.
result<void> invoices_repository::insert(const invoice_record& r) { return store_of(c_).insert(r); }

// Writes back the paid and credited amounts too, so the record must be freshly read: one loaded
// before add_paid or refresh_credited would restore the older amounts.
result<void> invoices_repository::update(const invoice_record& r) { return store_of(c_).update(r); }

// Deletes the stored lines and inserts those of the record. The header's totals are not written,
// so new figures need an update as well.
result<void> invoices_repository::replace_lines(const invoice_record& r) { return store_of(c_).replace_lines(r); }

result<void> invoices_repository::remove(std::string_view company_id, std::string_view id) {
  return store_of(c_).remove(company_id, id);
}

result<std::vector<document_line_record>> invoices_repository::lines_of(std::string_view company_id,
                                                                        std::string_view id) {
  return store_of(c_).lines_of(company_id, id);
}

result<std::optional<invoice_record>> invoices_repository::find(std::string_view company_id, std::string_view id,
                                                                bool with_lines) {
  return store_of(c_).find(company_id, id, with_lines);
}

result<std::optional<invoice_record>> invoices_repository::find_by_uuid(std::string_view uuid) {
  // No company limits this lookup; the lines are then read with the company of the header found.
  return store_of(c_).find_by_uuid(uuid);
}

result<std::vector<invoice_record>> invoices_repository::list(std::string_view company_id, const invoice_filter& f) {
  std::vector<value> params{std::string(company_id)};
  // A search chooses its page among the key columns of its matches, then reads those rows.
  const bool search = searching(f);
  const std::string& columns = invoice_kind().select_list();
  // The matches of a search carry only key_columns, not the full column list, so the inner
  // statement can select no more than the id.
  std::string sql = "SELECT " + (search ? std::string("i.id") : columns) + where_of(f, params);
  if (f.after) {
    // The rows after the last one of the previous page, in list order; the first condition
    // is a range of the list's index.
    params.emplace_back(f.after->issue_date);
    // Each number is taken right after its push because the date and the time are both used twice
    // below.
    const std::size_t d = params.size();
    params.emplace_back(f.after->created_at);
    const std::size_t c = params.size();
    params.emplace_back(f.after->id);
    const std::size_t i = params.size();
    // Dates and times run downwards but ids upwards, so one tuple comparison cannot express the
    // position. After the cursor (day 5, 900, b), the first condition keeps that instant and
    // everything older, and the second drops ids a and b of that instant, which leaves c as the
    // next row.
    sql += sql_part(" AND (i.issue_date, i.created_at) <= (", d) + sql_part(", ", c) + ")" +
           sql_part(" AND NOT (i.issue_date = ", d) + sql_part(" AND i.created_at = ", c) +
           sql_part(" AND i.id <= ", i) + ")";
  }
  constexpr const char* order = " ORDER BY i.issue_date DESC, i.created_at DESC, i.id";
  // With a cursor the offset is forced to 0, or rows would be skipped twice.
  sql += page_of(order, f.limit, f.after ? 0 : f.offset, params);
  // The order is stated again because a join does not promise to keep that of its subquery. In
  // SQLite, CROSS JOIN fixes k as the outer loop, so the few chosen ids drive the lookups.
  if (search) sql = "SELECT " + columns + " FROM (" + sql + ") k CROSS JOIN invoices i WHERE i.id = k.id" + order;
  return store_of(c_).headers(sql, params);
}

result<std::int64_t> invoices_repository::count(std::string_view company_id, const invoice_filter& f) {
  // The count respects the view, unlike the tab counts, and ignores the cursor, limit and offset.
  auto a = aggregates(company_id, f);
  if (!a) return a.error();
  return a->listed;
}

result<invoice_aggregates> invoices_repository::aggregates(std::string_view company_id, const invoice_filter& f) {
  std::vector<value> params{std::string(company_id)};
  std::string source;
  // The counters know status, type and due date but not the customer, issue date or text. A shown
  // status needs the invoices too: a closed counter row does not tell paid from credited. The view
  // needs no test, since the loop below applies it.
  if (!f.q && !f.from && !f.to && !f.customer_id && !f.status) {
    // The whole list (or one type of it): its counters.
    // A kind of invoice none is left in keeps a row of zeros: it adds nothing.
    source =
        " FROM invoice_tallies t WHERE t.company_id = $1 AND NOT (t.invoices = 0 AND t.subtotal = 0 AND "
        "t.tax_amount = 0 AND t.total = 0 AND t.owing = 0)";
    if (f.type) {
      params.emplace_back(*f.type);
      source += sql_part(" AND t.invoice_type = ", params.size());
    }
  } else {
    // The same rule as the open flag of tally_of, so figures do not shift merely because a filter
    // switches the source from counters to invoices.
    const std::string open = std::string("(") + posted + " AND i.invoice_type <> 'credit_note' AND " + owing + " > 0)";
    source =
        " FROM (SELECT i.status, i.invoice_type, COALESCE(i.due_date, '') AS due_date, "
        "CASE WHEN i.invoice_number IS NULL THEN 0 ELSE 1 END AS is_numbered, CASE WHEN " +
        open + " THEN 1 ELSE 0 END AS is_open, 1 AS invoices, i.subtotal, i.tax_amount, i.total, CASE WHEN " + open +
        " THEN " + owing + " ELSE 0 END AS owing" + base_where(f, params) + ") t";
  }
  // The rows are summed here in one pass: a dozen conditional sums in SQL cost more than
  // reading the few hundred counter rows (or the matches) once.
  auto found = c_.query(
      "SELECT t.status, t.invoice_type, t.due_date, t.is_numbered, t.is_open, t.invoices, "
      "t.subtotal, t.tax_amount, t.total, t.owing" +
          source,
      std::span<const value>(params));
  if (!found) return found.error();
  invoice_aggregates a;
  auto& s = a.summary;
  bool wrapped = false;
  // The builtin stores the wrapped result and reports the overflow. The flag stays set once
  // raised, so the loop needs no exit and one test after it rejects the whole answer.
  const auto add = [&](std::int64_t& into, std::int64_t v) { wrapped |= __builtin_add_overflow(into, v, &into); };
  const auto signed_by = [&](std::int64_t sign, std::int64_t v) {
    std::int64_t out = 0;
    wrapped |= __builtin_mul_overflow(sign, v, &out);
    return out;
  };
  for (const auto& r : *found) {
    const tally_row t{text(r[0]),    text(r[1]),    text(r[2]),    integer(r[3]) == 1, integer(r[4]) == 1,
                      integer(r[5]), integer(r[6]), integer(r[7]), integer(r[8]),      integer(r[9])};
    const bool shown = in_tally_view(f.view, t, f.today);
    const bool late = t.open && !t.due_date.empty() && t.due_date < f.today;
    const bool draft = t.status == "draft";
    // Drafts and cancelled invoices weigh 0 in the sums though they still count as listed. An
    // issued invoice of 1000 and a credit note of 200 give a total of 800.
    const std::int64_t sign = t.status == "issued" || t.status == "sent" ? (t.type == "credit_note" ? -1 : 1) : 0;
    // The tab counts are taken before the view test, so each tab keeps its number whichever one is
    // selected.
    add(a.all, t.invoices);
    if (t.open) add(a.unpaid, t.invoices);
    if (late) add(a.overdue, t.invoices);
    if (draft) add(a.draft, t.invoices);
    if (!shown) continue;
    add(a.listed, t.invoices);
    if (t.open) add(s.remaining, t.owing);
    if (late) {
      add(s.overdue_amount, t.owing);
      add(s.overdue_count, t.invoices);
    }
    // Counts drafts that already have an invoice number.
    if (draft && t.numbered) add(s.needs_fix_count, t.invoices);
    add(s.subtotal, signed_by(sign, t.subtotal));
    add(s.tax, signed_by(sign, t.tax));
    add(s.total, signed_by(sign, t.total));
  }
  if (wrapped) return error{std::string(failed), "integer overflow"};
  return a;
}

result<std::vector<invoice_record>> invoices_repository::credit_notes_of(std::string_view company_id,
                                                                         std::string_view original_id) {
  // Draft and cancelled credit notes are left out; the rest come oldest first, without their
  // lines.
  const std::string sql = "SELECT " + invoice_kind().select_list() +
                          " FROM invoices i WHERE i.company_id = $1 AND i.original_invoice_id = $2 AND "
                          "i.invoice_type = 'credit_note' AND " +
                          posted + " ORDER BY i.issue_date, i.created_at";
  const value params[] = {std::string(company_id), std::string(original_id)};
  return store_of(c_).headers(sql, params);
}

result<std::vector<credited_line>> invoices_repository::credited_lines(std::string_view company_id,
                                                                       std::string_view original_id) {
  // Sums per original line across the posted credit notes: if two of them take 2000 and 1000
  // thousandths of one line, it comes back once with 3000. A line never credited is absent rather
  // than zero.
  auto found = c_.query(
      std::string("SELECT l.original_item_id, SUM(l.quantity), SUM(l.line_total), SUM(l.tax_amount), "
                  "SUM(l.discount_amount) FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
                  "WHERE i.company_id = $1 AND i.original_invoice_id = $2 AND i.invoice_type = 'credit_note' AND ") +
          posted + " AND l.original_item_id IS NOT NULL GROUP BY l.original_item_id",
      {std::string(company_id), std::string(original_id)});
  if (!found) return found.error();
  std::vector<credited_line> out;
  for (const auto& r : *found) out.push_back({text(r[0]), integer(r[1]), integer(r[2]), integer(r[3]), integer(r[4])});
  return out;
}

result<void> invoices_repository::refresh_credited(std::string_view company_id, std::string_view original_id,
                                                   std::int64_t now) {
  // Goes through the hook because the credited amount changes what is owed, and so the invoice's
  // counters.
  return store_of(c_).write(company_id, original_id, [&]() -> result<void> {
    // The amount is recomputed from the posted credit notes, so a repeated call gives the same
    // figure and a cancelled note drops out; with none left it is 0. The credit note's own status
    // must therefore be written before this runs.
    auto r = c_.execute(
        std::string("UPDATE invoices SET credited_amount = (SELECT COALESCE(SUM(i.total), 0) FROM invoices i WHERE "
                    "i.company_id = $1 AND i.original_invoice_id = $2 AND i.invoice_type = 'credit_note' AND ") +
            posted + "), updated_at = $3 WHERE company_id = $1 AND id = $2",
        {std::string(company_id), std::string(original_id), now});
    if (!r) return r.error();
    return ok;
  });
}

result<void> invoices_repository::add_paid(std::string_view company_id, std::string_view id, std::int64_t amount,
                                           std::int64_t now) {
  return store_of(c_).write(company_id, id, [&]() -> result<void> {
    // The addition happens in SQL, so no earlier read is needed and a negative amount takes a
    // payment back. Unlike refresh_credited, a second call adds again. An id that matches no
    // invoice changes nothing and still returns ok.
    auto r = c_.execute(
        "UPDATE invoices SET paid_amount = paid_amount + $3, updated_at = $4 WHERE company_id = $1 AND id = $2",
        {std::string(company_id), std::string(id), amount, now});
    if (!r) return r.error();
    return ok;
  });
}

result<invoices_repository::customer_figures> invoices_repository::customer_figures_of(std::string_view company_id,
                                                                                       std::string_view customer_id,
                                                                                       std::string_view today) {
  // Reads posted documents only. Credit notes lower the sales total but are not counted as
  // invoices: an invoice of 500 and a credit note of 120 give 380 and a count of 1. The sums fall
  // back to 0 for a customer with no invoices, while the latest date stays NULL and becomes an
  // empty optional.
  auto found = c_.query(
      std::string("SELECT COALESCE(SUM(CASE WHEN i.invoice_type <> 'credit_note' AND i.due_date IS NOT NULL AND "
                  "i.due_date < $3 AND ") +
          owing + " > 0 THEN " + owing +
          " ELSE 0 END), 0), COALESCE(SUM(CASE WHEN i.invoice_type <> 'credit_note' THEN 1 ELSE 0 END), 0), "
          "COALESCE(SUM(CASE WHEN i.invoice_type = 'credit_note' THEN -i.total ELSE i.total END), 0), "
          "MAX(i.issue_date) FROM invoices i WHERE i.company_id = $1 AND i.customer_id = $2 AND " +
          posted,
      {std::string(company_id), std::string(customer_id), std::string(today)});
  if (!found) return found.error();
  customer_figures out;
  if (!found->empty()) {
    const auto& r = found->front();
    out.overdue_amount = integer(r[0]);
    out.invoice_count = integer(r[1]);
    out.sales_total = integer(r[2]);
    out.last_invoice_date = opt_text(r[3]);
  }
  // Asked separately because joining receipts to invoices would repeat rows and inflate the sums.
  // Only active receipts count.
  auto paid = c_.query(
      "SELECT MAX(payment_date) FROM receipts WHERE company_id = $1 AND customer_id = $2 AND status = 'active'",
      {std::string(company_id), std::string(customer_id)});
  if (!paid) return paid.error();
  if (!paid->empty()) out.last_payment_date = opt_text(paid->front()[0]);
  return out;
}

result<void> invoices_repository::add_event(const invoice_event& e) {
  // The statement itself picks seq, one above the highest of this invoice and 1 for the first
  // event, so events created at the same time still keep their order.
  auto r = c_.execute(
      "INSERT INTO invoice_events (id, company_id, invoice_id, seq, kind, detail, user_id, user_label, created_at) "
      "VALUES ($1, $2, $3, (SELECT COALESCE(MAX(seq), 0) + 1 FROM invoice_events WHERE company_id = $2 AND "
      "invoice_id = $3), $4, $5, $6, $7, $8)",
      {e.id, e.company_id, e.invoice_id, e.kind, optional_text(e.detail), optional_text(e.user_id),
       optional_text(e.user_label), e.created_at});
  if (!r) return r.error();
  return ok;
}

result<std::vector<invoice_event>> invoices_repository::events_of(std::string_view company_id,
                                                                  std::string_view invoice_id) {
  auto found = c_.query(
      "SELECT id, company_id, invoice_id, kind, detail, user_id, user_label, created_at FROM invoice_events "
      "WHERE company_id = $1 AND invoice_id = $2 ORDER BY seq",
      {std::string(company_id), std::string(invoice_id)});
  if (!found) return found.error();
  std::vector<invoice_event> out;
  // Members are filled by position in the order selected; seq only sorts the rows and is not
  // returned.
  for (const auto& r : *found)
    out.push_back({text(r[0]), text(r[1]), text(r[2]), text(r[3]), opt_text(r[4]), opt_text(r[5]), opt_text(r[6]),
                   integer(r[7])});
  return out;
}

}  // namespace qalamor::server::db
