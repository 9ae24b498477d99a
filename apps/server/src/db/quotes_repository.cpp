#include "db/quotes_repository.hpp"

#include "db/journal_repository.hpp"
#include "db/search_keys.hpp"
#include "db/sql_params.hpp"

namespace qalamor::server::db {
namespace {

constexpr const char* columns =
    "q.id, q.company_id, q.uuid, q.quote_number, q.quote_reference, q.status, q.issue_date, q.expiry_date, "
    "q.customer_id, q.notes, q.terms_conditions, q.discount_type, q.discount_value, q.gross, q.line_discount, "
    "q.invoice_discount, q.subtotal, q.tax_amount, q.total, q.converted_invoice_id, q.created_at, q.updated_at, "
    "q.created_by";

quote_record to_quote(const row& r) {
  quote_record q;
  q.id = text(r[0]);
  q.company_id = text(r[1]);
  q.uuid = text(r[2]);
  q.number = integer(r[3]);
  q.reference = text(r[4]);
  q.status = text(r[5]);
  q.issue_date = text(r[6]);
  q.expiry_date = opt_text(r[7]);
  q.customer_id = text(r[8]);
  q.notes = opt_text(r[9]);
  q.terms_conditions = opt_text(r[10]);
  q.discount_type = opt_text(r[11]);
  q.discount_value = opt_integer(r[12]);
  q.gross = integer(r[13]);
  q.line_discount = integer(r[14]);
  q.invoice_discount = integer(r[15]);
  q.subtotal = integer(r[16]);
  q.tax = integer(r[17]);
  q.total = integer(r[18]);
  q.converted_invoice_id = opt_text(r[19]);
  q.created_at = integer(r[20]);
  q.updated_at = integer(r[21]);
  q.created_by = opt_text(r[22]);
  return q;
}

constexpr const char* line_columns =
    "id, quote_id, company_id, line_no, product_id, description, quantity, unit_price, tax_rate, tax_category, unit, "
    "discount_type, discount_value, own_discount, invoice_share, discount_amount, gross, line_total, tax_amount";

std::string shown_sql(std::size_t today) {
  return sql_part("CASE WHEN q.status = 'sent' AND q.expiry_date IS NOT NULL AND q.expiry_date < ", today) +
         " THEN 'expired' ELSE q.status END";
}

std::string base_where(const quote_filter& f, std::vector<value>& params) {
  std::string w = " WHERE q.company_id = $1";
  if (f.customer_id) {
    params.emplace_back(*f.customer_id);
    w += sql_part(" AND q.customer_id = ", params.size());
  }
  if (f.from) {
    params.emplace_back(*f.from);
    w += sql_part(" AND q.issue_date >= ", params.size());
  }
  if (f.to) {
    params.emplace_back(*f.to);
    w += sql_part(" AND q.issue_date <= ", params.size());
  }
  if (f.q && !f.q->empty()) {
    params.emplace_back(like_anywhere(*f.q));
    const std::size_t reference = params.size();
    const std::string words = search_filter("c", *f.q, params);
    w += sql_part(" AND (lower(q.quote_reference) LIKE lower(", reference) + ") ESCAPE '\\' OR (1 = 1" + words + "))";
  }
  return w;
}

std::string where_of(const quote_filter& f, std::vector<value>& params) {
  std::string w = base_where(f, params);
  if (f.status) {
    params.emplace_back(f.today);
    const std::size_t today = params.size();
    params.emplace_back(*f.status);
    w += " AND (" + shown_sql(today) + sql_part(") = ", params.size());
  }
  return w;
}

constexpr const char* from_clause = " FROM quotes q LEFT JOIN customers c ON c.id = q.customer_id";

}  // namespace

std::string quote_display_status(const quote_record& q, std::string_view today) {
  if (q.status == "sent" && q.expiry_date && *q.expiry_date < today) return "expired";
  return q.status;
}

result<void> quotes_repository::insert(const quote_record& q) {
  auto w = c_.execute(
      "INSERT INTO quotes (id, company_id, uuid, quote_number, quote_reference, status, issue_date, expiry_date, "
      "customer_id, notes, terms_conditions, discount_type, discount_value, gross, line_discount, invoice_discount, "
      "subtotal, tax_amount, total, converted_invoice_id, created_at, updated_at, created_by) VALUES ($1, $2, $3, $4, "
      "$5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23)",
      {q.id, q.company_id, q.uuid, q.number, q.reference, q.status, q.issue_date, optional_text(q.expiry_date),
       q.customer_id, optional_text(q.notes), optional_text(q.terms_conditions), optional_text(q.discount_type),
       optional_int(q.discount_value), q.gross, q.line_discount, q.invoice_discount, q.subtotal, q.tax, q.total,
       optional_text(q.converted_invoice_id), q.created_at, q.updated_at, optional_text(q.created_by)});
  if (!w) return w.error();
  return replace_lines(q);
}

result<void> quotes_repository::update(const quote_record& q) {
  auto w = c_.execute(
      "UPDATE quotes SET status = $3, issue_date = $4, expiry_date = $5, customer_id = $6, notes = $7, "
      "terms_conditions = $8, discount_type = $9, discount_value = $10, gross = $11, line_discount = $12, "
      "invoice_discount = $13, subtotal = $14, tax_amount = $15, total = $16, converted_invoice_id = $17, "
      "updated_at = $18 WHERE company_id = $1 AND id = $2",
      {q.company_id, q.id, q.status, q.issue_date, optional_text(q.expiry_date), q.customer_id, optional_text(q.notes),
       optional_text(q.terms_conditions), optional_text(q.discount_type), optional_int(q.discount_value), q.gross,
       q.line_discount, q.invoice_discount, q.subtotal, q.tax, q.total, optional_text(q.converted_invoice_id),
       q.updated_at});
  if (!w) return w.error();
  return replace_lines(q);
}

result<void> quotes_repository::replace_lines(const quote_record& q) {
  if (auto d = c_.execute("DELETE FROM quote_lines WHERE company_id = $1 AND quote_id = $2", {q.company_id, q.id}); !d)
    return d.error();
  for (const auto& l : q.lines) {
    auto w = c_.execute(std::string("INSERT INTO quote_lines (") + line_columns +
                            ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, "
                            "$19)",
                        {l.id, q.id, q.company_id, l.line_no, optional_text(l.product_id), l.description, l.quantity,
                         l.unit_price, l.tax_rate, optional_text(l.tax_category), optional_text(l.unit),
                         optional_text(l.discount_type), optional_int(l.discount_value), l.own_discount,
                         l.invoice_share, l.discount_amount, l.gross, l.line_total, l.tax_amount});
    if (!w) return w.error();
  }
  return ok;
}

result<std::vector<document_line_record>> quotes_repository::lines_of(std::string_view company_id,
                                                                      std::string_view id) {
  auto found = c_.query(std::string("SELECT ") + line_columns +
                            " FROM quote_lines WHERE company_id = $1 AND quote_id = $2 ORDER BY line_no",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  std::vector<document_line_record> out;
  for (const auto& r : *found) {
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
    out.push_back(std::move(l));
  }
  return out;
}

result<void> quotes_repository::remove(std::string_view company_id, std::string_view id) {
  auto r = c_.execute("DELETE FROM quotes WHERE company_id = $1 AND id = $2", {std::string(company_id), std::string(id)});
  if (!r) return r.error();
  return ok;
}

result<std::optional<quote_record>> quotes_repository::find(std::string_view company_id, std::string_view id) {
  auto found = c_.query(std::string("SELECT ") + columns + " FROM quotes q WHERE q.company_id = $1 AND q.id = $2",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<quote_record>{};
  quote_record q = to_quote(found->front());
  auto lines = lines_of(company_id, id);
  if (!lines) return lines.error();
  q.lines = std::move(*lines);
  return std::optional<quote_record>{std::move(q)};
}

result<std::optional<quote_record>> quotes_repository::find_by_uuid(std::string_view uuid) {
  auto found = c_.query(std::string("SELECT ") + columns + " FROM quotes q WHERE q.uuid = $1", {std::string(uuid)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<quote_record>{};
  quote_record q = to_quote(found->front());
  auto lines = lines_of(q.company_id, q.id);
  if (!lines) return lines.error();
  q.lines = std::move(*lines);
  return std::optional<quote_record>{std::move(q)};
}

result<std::vector<quote_record>> quotes_repository::list(std::string_view company_id, const quote_filter& f) {
  std::vector<value> params{std::string(company_id)};
  std::string sql = std::string("SELECT ") + columns + from_clause + where_of(f, params);
  params.emplace_back(f.limit);
  sql += sql_part(" ORDER BY q.issue_date DESC, q.quote_number DESC LIMIT ", params.size());
  params.emplace_back(f.offset);
  sql += sql_part(" OFFSET ", params.size());
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  std::vector<quote_record> out;
  for (const auto& r : *found) out.push_back(to_quote(r));
  return out;
}

result<std::int64_t> quotes_repository::count(std::string_view company_id, const quote_filter& f) {
  std::vector<value> params{std::string(company_id)};
  // The text first: where_of grows params, which the span must not see before it is done.
  const std::string sql = std::string("SELECT COUNT(*)") + from_clause + where_of(f, params);
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

result<std::vector<std::pair<std::string, std::int64_t>>> quotes_repository::status_counts(std::string_view company_id,
                                                                                          const quote_filter& f) {
  std::vector<value> params{std::string(company_id)};
  const std::string where = base_where(f, params);
  params.emplace_back(f.today);
  const std::string shown = shown_sql(params.size());
  auto found = c_.query("SELECT " + shown + ", COUNT(*)" + from_clause + where + " GROUP BY " + shown,
                        std::span<const value>(params));
  if (!found) return found.error();
  std::vector<std::pair<std::string, std::int64_t>> out;
  for (const auto& r : *found) out.emplace_back(text(r[0]), integer(r[1]));
  return out;
}

}  // namespace qalamor::server::db
