/*
 * Computes the dashboard's figures from invoices, receipts and journal lines, leaving the sums to
 * SQL. Each method runs one query bound to a single company and copies the columns by position
 * into its result, so a select list and the initializer below it must change together. Credit
 * notes are rows of the invoices table with their own type, which is why the sales figures flip
 * their sign while the open balances leave them out. The methods share only the connection and can
 * be called in any order.
 */
#include "db/dashboard_repository.hpp"

#include "domain/calendar_date.hpp"

namespace qalamor::server::db {
namespace {

// The terms of the open invoices' partial index, word for word: SQLite takes a partial index
// only when the query states its condition as the index does (with the column on the left).
constexpr const char* open_terms =
    "status IN ('issued', 'sent') AND invoice_type <> 'credit_note' AND total > paid_amount + credited_amount";

}  // namespace

// Each row holds the day, net sales, number of invoices, net sales not on credit and number of
// invoices not on credit. With an invoice of 100 on credit, one of 50 in cash and a cash credit
// note of 20, the day gives 130, 2, 30 and 1. A day with only credit notes has a negative total
// and a count of 0. Both ends of the period are included, and days without documents are absent
// rather than zero.
result<std::vector<dashboard_sales_day>> dashboard_repository::sales_by_day(std::string_view company_id,
                                                                            std::string_view from,
                                                                            std::string_view to) {
  // A credit note takes its total off the day it was issued; one settled in cash or through
  // the bank paid the money back.
  auto found = c_.query(
      "SELECT issue_date, "
      "SUM(CASE WHEN invoice_type = 'credit_note' THEN -total ELSE total END), "
      "SUM(CASE WHEN invoice_type = 'credit_note' THEN 0 ELSE 1 END), "
      "SUM(CASE WHEN payment_type = 'credit' THEN 0 WHEN invoice_type = 'credit_note' THEN -total ELSE total END), "
      "SUM(CASE WHEN payment_type = 'credit' OR invoice_type = 'credit_note' THEN 0 ELSE 1 END) "
      "FROM invoices "
      "WHERE company_id = $1 AND issue_date >= $2 AND issue_date <= $3 AND status IN ('issued', 'sent') "
      "GROUP BY issue_date ORDER BY issue_date",
      {std::string(company_id), std::string(from), std::string(to)});
  if (!found) return found.error();
  std::vector<dashboard_sales_day> out;
  for (const auto& r : *found) out.push_back({text(r[0]), integer(r[1]), integer(r[2]), integer(r[3]), integer(r[4])});
  return out;
}

// Only active receipts count. As with the sales, both ends are included and a day without receipts
// has no row, so a caller drawing a continuous series fills the gaps itself.
result<std::vector<dashboard_receipts_day>> dashboard_repository::receipts_by_day(std::string_view company_id,
                                                                                  std::string_view from,
                                                                                  std::string_view to) {
  auto found = c_.query(
      "SELECT payment_date, SUM(amount), COUNT(*) FROM receipts "
      "WHERE company_id = $1 AND payment_date >= $2 AND payment_date <= $3 AND status = 'active' "
      "GROUP BY payment_date ORDER BY payment_date",
      {std::string(company_id), std::string(from), std::string(to)});
  if (!found) return found.error();
  std::vector<dashboard_receipts_day> out;
  for (const auto& r : *found) out.push_back({text(r[0]), integer(r[1]), integer(r[2])});
  return out;
}

// Credit notes subtract both quantity and value, tax included: two sales of 40 plus 6 tax and one
// return bring 46 for one unit. A product returned in full drops out through HAVING before the
// limit is applied, so it takes no place in the list. The left join keeps a product whose own row
// is gone, with an empty name; otherwise the Arabic name wins over the other. The outer query
// sorts again because a join does not promise to keep the order of its subquery.
result<std::vector<dashboard_best_seller>> dashboard_repository::best_sellers(std::string_view company_id,
                                                                              std::string_view from,
                                                                              std::string_view to, std::int64_t limit) {
  // Ranked by what the product brought in (units of different products do not compare); the
  // lines are summed from the indexes alone and only the few products kept are looked up.
  auto found = c_.query(
      "SELECT g.product_id, COALESCE(NULLIF(p.name_ar, ''), NULLIF(p.name, ''), ''), g.qty, g.brought FROM ("
      "SELECT l.product_id, "
      "SUM(CASE WHEN i.invoice_type = 'credit_note' THEN -l.quantity ELSE l.quantity END) AS qty, "
      "SUM(CASE WHEN i.invoice_type = 'credit_note' THEN -(l.line_total + l.tax_amount) "
      "ELSE l.line_total + l.tax_amount END) AS brought "
      "FROM invoices i JOIN invoice_lines l ON l.invoice_id = i.id "
      "WHERE i.company_id = $1 AND i.issue_date >= $2 AND i.issue_date <= $3 AND i.status IN ('issued', 'sent') "
      "AND l.product_id IS NOT NULL "
      "GROUP BY l.product_id HAVING qty > 0 AND brought > 0 ORDER BY brought DESC, qty DESC, l.product_id LIMIT $4) g "
      "LEFT JOIN products p ON p.id = g.product_id AND p.company_id = $1 "
      "ORDER BY g.brought DESC, g.qty DESC, g.product_id",
      {std::string(company_id), std::string(from), std::string(to), limit});
  if (!found) return found.error();
  std::vector<dashboard_best_seller> out;
  for (const auto& r : *found) out.push_back({text(r[0]), text(r[1]), integer(r[2]), integer(r[3])});
  return out;
}

result<std::vector<dashboard_open_customer>> dashboard_repository::open_by_customer(std::string_view company_id,
                                                                                    std::string_view today) {
  // Days late are counted from the due date: 1-30, 31-60, 61-90 and more; an invoice without
  // a due date is never late. "Issued" is what the invoice list shows as issued: nothing paid
  // and not late.
  const std::string d30 = domain::shift_days(today, -30), d60 = domain::shift_days(today, -60),
                    d90 = domain::shift_days(today, -90);
  // Positive for each row the query reads, since open_terms asks for a total above what was paid
  // and credited.
  const std::string owing = "(total - credited_amount - paid_amount)";
  // The null test matters where this is negated below: without it NOT (due_date < $2) would be
  // null for an invoice with no due date, and the invoice would be missing from the issued count.
  // An invoice due today is not late, as the comparison is strict.
  const std::string late = "due_date IS NOT NULL AND due_date < $2";
  // The first five sums split the debt into not late and four ages. Each open invoice falls in
  // exactly one, so together they give all the customer owes. An invoice due 30 days ago equals $3
  // and stays in the first late group; one due 31 days ago falls in the next.
  auto found = c_.query(
      "SELECT customer_id, "
      "SUM(CASE WHEN " +
          late + " THEN 0 ELSE " + owing +
          " END), "
          "SUM(CASE WHEN " +
          late + " AND due_date >= $3 THEN " + owing +
          " ELSE 0 END), "
          "SUM(CASE WHEN due_date < $3 AND due_date >= $4 THEN " +
          owing +
          " ELSE 0 END), "
          "SUM(CASE WHEN due_date < $4 AND due_date >= $5 THEN " +
          owing +
          " ELSE 0 END), "
          "SUM(CASE WHEN due_date < $5 THEN " +
          owing +
          " ELSE 0 END), "
          "COUNT(*), SUM(CASE WHEN " +
          late +
          " THEN 1 ELSE 0 END), "
          "SUM(CASE WHEN status = 'issued' AND paid_amount = 0 AND NOT (" +
          late +
          ") THEN 1 ELSE 0 END) "
          "FROM invoices WHERE company_id = $1 AND " +
          open_terms + " GROUP BY customer_id",
      {std::string(company_id), std::string(today), d30, d60, d90});
  if (!found) return found.error();
  std::vector<dashboard_open_customer> out;
  // Invoices without a customer share one group, since GROUP BY puts nulls together; opt_text
  // keeps that group's id empty.
  for (const auto& r : *found)
    out.push_back({opt_text(r[0]), integer(r[1]), integer(r[2]), integer(r[3]), integer(r[4]), integer(r[5]),
                   integer(r[6]), integer(r[7]), integer(r[8])});
  return out;
}

// Covers the company's invoices in whatever status, so the caller picks the combinations it needs.
// The last column counts documents credited in full: a total of 100 with 100 credited counts, with
// 40 it does not. The test for total > 0 keeps out zero totals, which would otherwise pass with
// nothing credited.
result<std::vector<dashboard_state_count>> dashboard_repository::state_counts(std::string_view company_id) {
  auto found = c_.query(
      "SELECT status, invoice_type, jofotara_status, COUNT(*), "
      "SUM(CASE WHEN credited_amount >= total AND total > 0 THEN 1 ELSE 0 END) "
      "FROM invoices WHERE company_id = $1 "
      "GROUP BY status, invoice_type, jofotara_status",
      {std::string(company_id)});
  if (!found) return found.error();
  std::vector<dashboard_state_count> out;
  for (const auto& r : *found) out.push_back({text(r[0]), text(r[1]), text(r[2]), integer(r[3]), integer(r[4])});
  return out;
}

// The id breaks ties between equal submission times. The reference and the error text may be null
// and are passed on as empty optionals.
result<std::optional<dashboard_rejected>> dashboard_repository::last_rejected(std::string_view company_id) {
  auto found = c_.query(
      "SELECT id, invoice_reference, jofotara_error FROM invoices "
      "WHERE company_id = $1 AND jofotara_status = 'rejected' AND status <> 'cancelled' "
      "ORDER BY jofotara_submitted_at DESC, id LIMIT 1",
      {std::string(company_id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<dashboard_rejected>{};
  const auto& r = found->front();
  return std::optional<dashboard_rejected>{dashboard_rejected{text(r[0]), opt_text(r[1]), opt_text(r[2])}};
}

// The name written on the invoice wins; the customer's current name is used only when that one is
// null or empty. The left join keeps invoices without a customer. Only the fields set below are
// filled, the rest of the record keeps its defaults.
result<std::vector<invoice_record>> dashboard_repository::recent(std::string_view company_id, std::int64_t limit) {
  auto found = c_.query(
      "SELECT i.id, i.invoice_type, i.status, i.jofotara_status, i.invoice_reference, "
      "COALESCE(NULLIF(i.customer_name, ''), c.name), i.issue_date, i.due_date, i.total, i.paid_amount, "
      "i.credited_amount, i.created_at FROM invoices i "
      "LEFT JOIN customers c ON c.id = i.customer_id AND c.company_id = i.company_id "
      "WHERE i.company_id = $1 ORDER BY i.created_at DESC, i.id DESC LIMIT $2",
      {std::string(company_id), limit});
  if (!found) return found.error();
  std::vector<invoice_record> out;
  for (const auto& r : *found) {
    invoice_record i;
    i.id = text(r[0]);
    i.company_id = std::string(company_id);
    i.type = text(r[1]);
    i.status = text(r[2]);
    i.jofotara_status = text(r[3]);
    i.reference = opt_text(r[4]);
    i.customer_name = opt_text(r[5]);
    i.issue_date = text(r[6]);
    i.due_date = opt_text(r[7]);
    i.total = integer(r[8]);
    i.paid = integer(r[9]);
    i.credited = integer(r[10]);
    i.created_at = integer(r[11]);
    out.push_back(std::move(i));
  }
  return out;
}

// Balances are taken per supplier first and only the positive ones are added, so money advanced to
// one supplier does not hide a debt to another: balances of 300 and -50 give 300, not 250. With no
// such supplier COALESCE turns the null sum into 0.
result<std::int64_t> dashboard_repository::payables(std::string_view company_id) {
  auto found = c_.query(
      "SELECT COALESCE(SUM(owed), 0) FROM (SELECT SUM(l.credit - l.debit) AS owed FROM journal_lines l "
      "JOIN accounts a ON a.id = l.account_id WHERE l.company_id = $1 AND l.supplier_id IS NOT NULL AND "
      "a.party_kind = 'supplier' GROUP BY l.supplier_id HAVING SUM(l.credit - l.debit) > 0)",
      {std::string(company_id)});
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

}  // namespace qalamor::server::db
