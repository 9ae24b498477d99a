#include "db/invoices_repository.hpp"

#include <algorithm>

#include "common/text.hpp"
#include "db/journal_repository.hpp"
#include "db/search_keys.hpp"
#include "db/sql_params.hpp"
#include "domain/arabic_text.hpp"

namespace qalamor::server::db {
namespace {

constexpr const char* invoice_columns =
    "i.id, i.company_id, i.uuid, i.invoice_type, i.status, i.invoice_number, i.invoice_reference, i.issue_date, "
    "i.due_date, i.customer_id, i.customer_name, i.customer_tax_number, i.payment_type, i.cash_account_id, i.invoice_locale, i.notes, "
    "i.warehouse_id, i.discount_type, i.discount_value, i.gross, i.line_discount, i.invoice_discount, i.subtotal, "
    "i.tax_amount, i.total, i.paid_amount, i.credited_amount, i.stock_applied, i.restock, i.original_invoice_id, "
    "i.original_reference, i.original_uuid, i.original_total, i.original_kind, i.post_to_books, i.not_posted_reason, "
    "i.jofotara_status, i.jofotara_error, i.jofotara_unknown_at, i.jofotara_uuid, i.jofotara_qr, "
    "i.jofotara_submitted_at, i.quote_id, i.issued_at, i.sent_at, i.cancelled_at, i.cancel_reason, i.created_at, "
    "i.updated_at, i.created_by";

invoice_record to_invoice(const row& r) {
  invoice_record i;
  std::size_t k = 0;
  auto t = [&]() { return text(r[k++]); };
  auto ot = [&]() { return opt_text(r[k++]); };
  auto n = [&]() { return integer(r[k++]); };
  auto on = [&]() { return opt_integer(r[k++]); };
  i.id = t();
  i.company_id = t();
  i.uuid = t();
  i.type = t();
  i.status = t();
  i.number = on();
  i.reference = ot();
  i.issue_date = t();
  i.due_date = ot();
  i.customer_id = ot();
  i.customer_name = ot();
  i.customer_tax_number = ot();
  i.payment_type = t();
  i.cash_account_id = ot();
  i.locale = t();
  i.notes = ot();
  i.warehouse_id = ot();
  i.discount_type = ot();
  i.discount_value = on();
  i.gross = n();
  i.line_discount = n();
  i.invoice_discount = n();
  i.subtotal = n();
  i.tax = n();
  i.total = n();
  i.paid = n();
  i.credited = n();
  i.stock_applied = n() != 0;
  i.restock = n() != 0;
  i.original_invoice_id = ot();
  i.original_reference = ot();
  i.original_uuid = ot();
  i.original_total = on();
  i.original_kind = ot();
  i.post_to_books = n() != 0;
  i.not_posted_reason = ot();
  i.jofotara_status = t();
  i.jofotara_error = ot();
  i.jofotara_unknown_at = on();
  i.jofotara_uuid = ot();
  i.jofotara_qr = ot();
  i.jofotara_submitted_at = on();
  i.quote_id = ot();
  i.issued_at = on();
  i.sent_at = on();
  i.cancelled_at = on();
  i.cancel_reason = ot();
  i.created_at = n();
  i.updated_at = n();
  i.created_by = ot();
  return i;
}

std::vector<value> invoice_values(const invoice_record& i) {
  return {i.id,
          i.company_id,
          i.uuid,
          i.type,
          i.status,
          optional_int(i.number),
          optional_text(i.reference),
          i.issue_date,
          optional_text(i.due_date),
          optional_text(i.customer_id),
          optional_text(i.customer_name),
          optional_text(i.customer_tax_number),
          i.payment_type,
          optional_text(i.cash_account_id),
          i.locale,
          optional_text(i.notes),
          optional_text(i.warehouse_id),
          optional_text(i.discount_type),
          optional_int(i.discount_value),
          i.gross,
          i.line_discount,
          i.invoice_discount,
          i.subtotal,
          i.tax,
          i.total,
          i.paid,
          i.credited,
          flag(i.stock_applied),
          flag(i.restock),
          optional_text(i.original_invoice_id),
          optional_text(i.original_reference),
          optional_text(i.original_uuid),
          optional_int(i.original_total),
          optional_text(i.original_kind),
          flag(i.post_to_books),
          optional_text(i.not_posted_reason),
          i.jofotara_status,
          optional_text(i.jofotara_error),
          optional_int(i.jofotara_unknown_at),
          optional_text(i.jofotara_uuid),
          optional_text(i.jofotara_qr),
          optional_int(i.jofotara_submitted_at),
          optional_text(i.quote_id),
          optional_int(i.issued_at),
          optional_int(i.sent_at),
          optional_int(i.cancelled_at),
          optional_text(i.cancel_reason),
          i.created_at,
          i.updated_at,
          optional_text(i.created_by)};
}

constexpr const char* line_columns =
    "id, invoice_id, company_id, line_no, product_id, description, quantity, unit_price, tax_rate, tax_category, "
    "unit, discount_type, discount_value, own_discount, invoice_share, discount_amount, gross, line_total, "
    "tax_amount, original_item_id";

document_line_record to_line(const row& r) {
  document_line_record l;
  l.id = text(r[0]);
  l.document_id = text(r[1]);
  l.company_id = text(r[2]);
  l.line_no = integer(r[3]);
  l.product_id = opt_text(r[4]);
  l.description = text(r[5]);
  l.quantity = integer(r[6]);
  l.unit_price = integer(r[7]);
  l.tax_rate = integer(r[8]);
  l.tax_category = opt_text(r[9]);
  l.unit = opt_text(r[10]);
  l.discount_type = opt_text(r[11]);
  l.discount_value = opt_integer(r[12]);
  l.own_discount = integer(r[13]);
  l.invoice_share = integer(r[14]);
  l.discount_amount = integer(r[15]);
  l.gross = integer(r[16]);
  l.line_total = integer(r[17]);
  l.tax_amount = integer(r[18]);
  l.original_item_id = opt_text(r[19]);
  return l;
}

// "posted": an invoice in the books (issued or marked sent).
constexpr const char* posted = "i.status IN ('issued', 'sent')";
constexpr const char* owing = "(i.total - i.credited_amount - i.paid_amount)";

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
  const std::string typed(text::trim(domain::ascii_digits(q)));
  const std::string select = std::string("SELECT ") + key_columns + " FROM invoices WHERE ";
  std::string references;
  if (text::utf8_length(typed) >= 3) {
    // By id alone, so that the few matches are looked up by key (the index's rows are of
    // this company already) rather than every invoice of the company tested against them.
    params.emplace_back(phrase(typed));
    references = select + sql_part(
        "id IN (SELECT invoice_id FROM invoice_reference_search WHERE invoice_reference_search MATCH ", params.size());
    references += " AND company_id = $1)";
  } else if (!typed.empty() && typed.size() <= 2 &&
             std::all_of(typed.begin(), typed.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    params.emplace_back(static_cast<std::int64_t>(std::stoi(typed)));
    references = select + sql_part("company_id = $1 AND invoice_number = ", params.size());
  }
  const std::string words = search_filter("c", q, params);
  std::string customers =
      select + "company_id = $1 AND customer_id IN (SELECT c.id FROM customers c WHERE c.company_id = $1" + words + ")";
  return references.empty() ? customers : references + " UNION " + customers;
}

bool searching(const invoice_filter& f) { return f.q && !domain::normalize_arabic(*f.q).empty(); }

// FROM and WHERE of the list without the view (tab counts apply every other filter). A
// search reads its matches first (their key columns, as `i`) and only those invoices.
std::string base_where(const invoice_filter& f, std::vector<value>& params) {
  std::string w = " FROM invoices i WHERE i.company_id = $1";
  if (searching(f)) w = " FROM (" + search_matches(*f.q, params) + ") i WHERE i.company_id = $1";
  if (f.type) {
    params.emplace_back(*f.type);
    w += sql_part(" AND i.invoice_type = ", params.size());
  }
  if (f.customer_id) {
    params.emplace_back(*f.customer_id);
    w += sql_part(" AND i.customer_id = ", params.size());
  }
  if (f.from) {
    params.emplace_back(*f.from);
    w += sql_part(" AND i.issue_date >= ", params.size());
  }
  if (f.to) {
    params.emplace_back(*f.to);
    w += sql_part(" AND i.issue_date <= ", params.size());
  }
  if (f.status) {
    params.emplace_back(f.today);
    const std::size_t today = params.size();
    params.emplace_back(*f.status);
    w += " AND (" + display_sql(today) + sql_part(") = ", params.size());
  }
  return w;
}

std::string view_where(const std::string& view, const invoice_filter& f, std::vector<value>& params) {
  if (view == "draft") return " AND i.status = 'draft'";
  if (view == "paid_by_cheque") return " AND 1 = 0";  // no cheques are kept by this service yet
  if (view == "unpaid" || view == "overdue") {
    std::string w = std::string(" AND ") + posted + " AND i.invoice_type <> 'credit_note' AND " + owing + " > 0";
    if (view == "overdue") {
      params.emplace_back(f.today);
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

// The same view over rows shaped like invoice_tallies (alias t).
std::string tally_view(const std::optional<std::string>& view, std::size_t today) {
  if (!view) return "1 = 1";
  if (*view == "draft") return "t.status = 'draft'";
  if (*view == "unpaid") return "t.is_open = 1";
  if (*view == "overdue") return sql_part("t.is_open = 1 AND t.due_date <> '' AND t.due_date < ", today);
  return "1 = 0";
}

// What one invoice adds to the list's counters (invoice_tallies): its kind and its figures.
struct tally {
  std::string status, type, due_date, reference;
  bool numbered = false, open = false;
  std::int64_t subtotal = 0, tax = 0, total = 0, owing = 0;
  bool same_kind_and_figures(const tally& o) const {
    return status == o.status && type == o.type && due_date == o.due_date && numbered == o.numbered &&
           open == o.open && subtotal == o.subtotal && tax == o.tax && total == o.total && owing == o.owing;
  }
};

result<std::optional<tally>> tally_of(connection& c, std::string_view company_id, std::string_view id) {
  auto found = c.query(
      "SELECT status, invoice_type, COALESCE(due_date, ''), invoice_number, subtotal, tax_amount, total, "
      "total - credited_amount - paid_amount, COALESCE(invoice_reference, '') FROM invoices "
      "WHERE company_id = $1 AND id = $2",
      {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<tally>{};
  const auto& r = found->front();
  tally t{text(r[0]), text(r[1]), text(r[2]), text(r[8])};
  t.numbered = !is_null(r[3]);
  t.subtotal = integer(r[4]);
  t.tax = integer(r[5]);
  t.total = integer(r[6]);
  const std::int64_t owing = integer(r[7]);
  t.open = (t.status == "issued" || t.status == "sent") && t.type != "credit_note" && owing > 0;
  t.owing = t.open ? owing : 0;
  return std::optional<tally>{std::move(t)};
}

result<void> add_tally(connection& c, std::string_view company_id, const tally& t, std::int64_t sign) {
  auto r = c.execute(
      "INSERT INTO invoice_tallies (company_id, status, invoice_type, due_date, is_numbered, is_open, invoices, "
      "subtotal, tax_amount, total, owing) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) "
      "ON CONFLICT (company_id, status, invoice_type, due_date, is_numbered, is_open) DO UPDATE SET "
      "invoices = invoice_tallies.invoices + excluded.invoices, subtotal = invoice_tallies.subtotal + excluded.subtotal, "
      "tax_amount = invoice_tallies.tax_amount + excluded.tax_amount, total = invoice_tallies.total + excluded.total, "
      "owing = invoice_tallies.owing + excluded.owing",
      {std::string(company_id), t.status, t.type, t.due_date, flag(t.numbered), flag(t.open), sign, sign * t.subtotal,
       sign * t.tax, sign * t.total, sign * t.owing});
  if (!r) return r.error();
  return ok;
}

result<void> index_reference(connection& c, std::string_view company_id, std::string_view id,
                             const std::string& before, const std::string& after) {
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

}  // namespace

// Every write of an invoice goes through here: the counters and the reference index follow
// the row as it was before and after.
result<void> invoices_repository::tracked(std::string_view company_id, std::string_view id,
                                          const std::function<result<void>()>& write) {
  auto before = tally_of(c_, company_id, id);
  if (!before) return before.error();
  if (auto w = write(); !w) return w.error();
  auto after = tally_of(c_, company_id, id);
  if (!after) return after.error();
  if (*before && *after && (*before)->same_kind_and_figures(**after) && (*before)->reference == (*after)->reference)
    return ok;
  if (*before)
    if (auto r = add_tally(c_, company_id, **before, -1); !r) return r;
  if (*after)
    if (auto r = add_tally(c_, company_id, **after, 1); !r) return r;
  return index_reference(c_, company_id, id, *before ? (*before)->reference : std::string(),
                         *after ? (*after)->reference : std::string());
}

std::string display_status(const invoice_record& r, std::string_view today) {
  if (r.status == "draft" || r.status == "cancelled" || r.type == "credit_note") return r.status;
  if (r.credited >= r.total && r.total > 0) return "credited";
  if (r.paid + r.credited >= r.total) return "paid";
  if (r.due_date && *r.due_date < today) return "overdue";
  if (r.paid > 0) return "partially_paid";
  return r.status;
}

std::int64_t remaining_of(const invoice_record& r) {
  if (r.type == "credit_note" || (r.status != "issued" && r.status != "sent")) return 0;
  return std::max<std::int64_t>(r.total - r.credited - r.paid, 0);
}

result<void> invoices_repository::insert(const invoice_record& r) {
  std::string placeholders;
  const auto values = invoice_values(r);
  for (std::size_t i = 1; i <= values.size(); ++i) placeholders += (i > 1 ? ", " : "") + sql_part("", i);
  std::string columns = invoice_columns;
  // The column list without the alias.
  std::string plain;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns.compare(i, 2, "i.") == 0 && (i == 0 || columns[i - 1] == ' ')) {
      ++i;
      continue;
    }
    plain += columns[i];
  }
  auto w = tracked(r.company_id, r.id, [&]() -> result<void> {
    auto done = c_.execute("INSERT INTO invoices (" + plain + ") VALUES (" + placeholders + ")", std::span<const value>(values));
    if (!done) return done.error();
    return ok;
  });
  if (!w) return w.error();
  return replace_lines(r);
}

result<void> invoices_repository::update(const invoice_record& r) {
  const auto values = invoice_values(r);
  std::string columns = invoice_columns;
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < columns.size()) {
    auto end = columns.find(',', start);
    if (end == std::string::npos) end = columns.size();
    std::string name = columns.substr(start, end - start);
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    names.push_back(name.substr(2));
    start = end + 1;
  }
  // $1 is the id and $2 the company; id, company_id, uuid and created_at stay.
  std::string set;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "id" || names[i] == "company_id" || names[i] == "uuid" || names[i] == "created_at") continue;
    set += (set.empty() ? "" : ", ") + names[i] + sql_part(" = ", i + 1);
  }
  return tracked(r.company_id, r.id, [&]() -> result<void> {
    auto w = c_.execute("UPDATE invoices SET " + set + " WHERE id = $1 AND company_id = $2", std::span<const value>(values));
    if (!w) return w.error();
    return ok;
  });
}

result<void> invoices_repository::replace_lines(const invoice_record& r) {
  if (auto d = c_.execute("DELETE FROM invoice_lines WHERE company_id = $1 AND invoice_id = $2", {r.company_id, r.id}); !d)
    return d.error();
  for (const auto& l : r.lines) {
    auto w = c_.execute(std::string("INSERT INTO invoice_lines (") + line_columns +
                            ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, "
                            "$19, $20)",
                        {l.id, r.id, r.company_id, l.line_no, optional_text(l.product_id), l.description, l.quantity,
                         l.unit_price, l.tax_rate, optional_text(l.tax_category), optional_text(l.unit),
                         optional_text(l.discount_type), optional_int(l.discount_value), l.own_discount,
                         l.invoice_share, l.discount_amount, l.gross, l.line_total, l.tax_amount,
                         optional_text(l.original_item_id)});
    if (!w) return w.error();
  }
  return ok;
}

result<void> invoices_repository::remove(std::string_view company_id, std::string_view id) {
  return tracked(company_id, id, [&]() -> result<void> {
    for (const char* sql : {"DELETE FROM invoice_events WHERE company_id = $1 AND invoice_id = $2",
                            "DELETE FROM invoices WHERE company_id = $1 AND id = $2"})
      if (auto r = c_.execute(sql, {std::string(company_id), std::string(id)}); !r) return r.error();
    return ok;
  });
}

result<std::vector<document_line_record>> invoices_repository::lines_of(std::string_view company_id,
                                                                        std::string_view id) {
  auto found = c_.query(std::string("SELECT ") + line_columns +
                            " FROM invoice_lines WHERE company_id = $1 AND invoice_id = $2 ORDER BY line_no",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  std::vector<document_line_record> out;
  for (const auto& r : *found) out.push_back(to_line(r));
  return out;
}

result<std::optional<invoice_record>> invoices_repository::find(std::string_view company_id, std::string_view id,
                                                                bool with_lines) {
  auto found = c_.query(std::string("SELECT ") + invoice_columns + " FROM invoices i WHERE i.company_id = $1 AND i.id = $2",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<invoice_record>{};
  invoice_record r = to_invoice(found->front());
  if (with_lines) {
    auto lines = lines_of(company_id, id);
    if (!lines) return lines.error();
    r.lines = std::move(*lines);
  }
  return std::optional<invoice_record>{std::move(r)};
}

result<std::optional<invoice_record>> invoices_repository::find_by_uuid(std::string_view uuid) {
  auto found = c_.query(std::string("SELECT ") + invoice_columns + " FROM invoices i WHERE i.uuid = $1",
                        {std::string(uuid)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<invoice_record>{};
  invoice_record r = to_invoice(found->front());
  auto lines = lines_of(r.company_id, r.id);
  if (!lines) return lines.error();
  r.lines = std::move(*lines);
  return std::optional<invoice_record>{std::move(r)};
}

result<std::vector<invoice_record>> invoices_repository::list(std::string_view company_id, const invoice_filter& f) {
  std::vector<value> params{std::string(company_id)};
  // A search chooses its page among the key columns of its matches, then reads those rows.
  const bool search = searching(f);
  std::string sql = std::string("SELECT ") + (search ? "i.id" : invoice_columns) + where_of(f, params);
  if (f.after) {
    // The rows after the last one of the previous page, in list order; the first condition
    // is a range of the list's index.
    params.emplace_back(f.after->issue_date);
    const std::size_t d = params.size();
    params.emplace_back(f.after->created_at);
    const std::size_t c = params.size();
    params.emplace_back(f.after->id);
    const std::size_t i = params.size();
    sql += sql_part(" AND (i.issue_date, i.created_at) <= (", d) + sql_part(", ", c) + ")" +
           sql_part(" AND NOT (i.issue_date = ", d) + sql_part(" AND i.created_at = ", c) +
           sql_part(" AND i.id <= ", i) + ")";
  }
  constexpr const char* order = " ORDER BY i.issue_date DESC, i.created_at DESC, i.id";
  params.emplace_back(f.limit);
  sql += sql_part(std::string(order) + " LIMIT ", params.size());
  params.emplace_back(f.after ? std::int64_t{0} : f.offset);
  sql += sql_part(" OFFSET ", params.size());
  if (search)
    sql = std::string("SELECT ") + invoice_columns + " FROM (" + sql + ") k CROSS JOIN invoices i WHERE i.id = k.id" + order;
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  std::vector<invoice_record> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back(to_invoice(r));
  return out;
}

result<std::int64_t> invoices_repository::count(std::string_view company_id, const invoice_filter& f) {
  auto a = aggregates(company_id, f);
  if (!a) return a.error();
  return a->listed;
}

result<invoice_aggregates> invoices_repository::aggregates(std::string_view company_id, const invoice_filter& f) {
  std::vector<value> params{std::string(company_id)};
  std::string source;
  if (!f.q && !f.from && !f.to && !f.customer_id && !f.status) {
    // The whole list (or one type of it): its counters.
    source = " FROM invoice_tallies t WHERE t.company_id = $1";
    if (f.type) {
      params.emplace_back(*f.type);
      source += sql_part(" AND t.invoice_type = ", params.size());
    }
  } else {
    const std::string open = std::string("(") + posted + " AND i.invoice_type <> 'credit_note' AND " + owing + " > 0)";
    source = " FROM (SELECT i.status, i.invoice_type, COALESCE(i.due_date, '') AS due_date, "
             "CASE WHEN i.invoice_number IS NULL THEN 0 ELSE 1 END AS is_numbered, CASE WHEN " + open +
             " THEN 1 ELSE 0 END AS is_open, 1 AS invoices, i.subtotal, i.tax_amount, i.total, CASE WHEN " + open +
             " THEN " + owing + " ELSE 0 END AS owing" + base_where(f, params) + ") t";
  }
  params.emplace_back(f.today);
  const std::size_t today = params.size();
  const std::string in_view = "(" + tally_view(f.view, today) + ")";
  const std::string overdue = sql_part("(t.is_open = 1 AND t.due_date <> '' AND t.due_date < ", today) + ")";
  const std::string sign =
      "(CASE WHEN t.status IN ('issued', 'sent') THEN (CASE WHEN t.invoice_type = 'credit_note' THEN -1 ELSE 1 END) "
      "ELSE 0 END)";
  const auto sum_if = [](const std::string& when, const std::string& what) {
    return "COALESCE(SUM(CASE WHEN " + when + " THEN " + what + " ELSE 0 END), 0)";
  };
  const std::string sql = "SELECT " + sum_if(in_view, "t.invoices") + ", COALESCE(SUM(t.invoices), 0), " +
                          sum_if("t.is_open = 1", "t.invoices") + ", " + sum_if(overdue, "t.invoices") + ", " +
                          sum_if("t.status = 'draft'", "t.invoices") + ", " +
                          sum_if(in_view + " AND t.is_open = 1", "t.owing") + ", " +
                          sum_if(in_view + " AND " + overdue, "t.owing") + ", " +
                          sum_if(in_view + " AND " + overdue, "t.invoices") + ", " +
                          sum_if(in_view + " AND t.status = 'draft' AND t.is_numbered = 1", "t.invoices") + ", " +
                          sum_if(in_view, sign + " * t.subtotal") + ", " + sum_if(in_view, sign + " * t.tax_amount") +
                          ", " + sum_if(in_view, sign + " * t.total") + source;
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  invoice_aggregates a;
  if (found->empty()) return a;
  const auto& r = found->front();
  a.listed = integer(r[0]);
  a.all = integer(r[1]);
  a.unpaid = integer(r[2]);
  a.overdue = integer(r[3]);
  a.draft = integer(r[4]);
  a.summary = {integer(r[5]), integer(r[6]), integer(r[7]), integer(r[8]), integer(r[9]), integer(r[10]), integer(r[11])};
  return a;
}

result<std::vector<invoice_record>> invoices_repository::credit_notes_of(std::string_view company_id,
                                                                         std::string_view original_id) {
  auto found = c_.query(std::string("SELECT ") + invoice_columns +
                            " FROM invoices i WHERE i.company_id = $1 AND i.original_invoice_id = $2 AND "
                            "i.invoice_type = 'credit_note' AND " + posted + " ORDER BY i.issue_date, i.created_at",
                        {std::string(company_id), std::string(original_id)});
  if (!found) return found.error();
  std::vector<invoice_record> out;
  for (const auto& r : *found) out.push_back(to_invoice(r));
  return out;
}

result<std::vector<credited_line>> invoices_repository::credited_lines(std::string_view company_id,
                                                                       std::string_view original_id) {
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
  return tracked(company_id, original_id, [&]() -> result<void> {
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
  return tracked(company_id, id, [&]() -> result<void> {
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
  auto paid = c_.query(
      "SELECT MAX(payment_date) FROM receipts WHERE company_id = $1 AND customer_id = $2 AND status = 'active'",
      {std::string(company_id), std::string(customer_id)});
  if (!paid) return paid.error();
  if (!paid->empty()) out.last_payment_date = opt_text(paid->front()[0]);
  return out;
}

result<void> invoices_repository::add_event(const invoice_event& e) {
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
  for (const auto& r : *found)
    out.push_back({text(r[0]), text(r[1]), text(r[2]), text(r[3]), opt_text(r[4]), opt_text(r[5]), opt_text(r[6]),
                   integer(r[7])});
  return out;
}

}  // namespace qalamor::server::db
