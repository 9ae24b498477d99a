/*
 * Provides test routes that issue an invoice, cancel it, credit it and take a customer's receipt,
 * by calling the books functions directly. The handlers that create a document check the request
 * first, then take a number, then post the entry, and move stock last where there is any. The
 * handlers write no invoice row themselves: an invoice is found again through the journal entries
 * and stock movements recorded under the source "invoice" and its id. Amounts and quantities are
 * held as integers in thousandths.
 */
#include "support/invoice_route.hpp"

#include <map>

#include "books/ledger.hpp"
#include "books/numbering.hpp"
#include "books/posting_rules.hpp"
#include "books/stock.hpp"
#include "books/treasury.hpp"
#include "db/journal_repository.hpp"
#include "db/treasury_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"

namespace qalamor::server::testing {

using namespace http;

namespace {

// Dereferences the request's company and caller, so a route using it must have both resolved
// before the handler runs.
books::context context_of(const request& req, services& s) {
  return books::context{s.db(), req.company->company.id, s.now(), req.caller->user_id, "", "JOD"};
}

// Quantity, net and tax are in thousandths, while rate is a whole percentage. A line without a
// product counts towards the totals but moves no stock.
struct line {
  std::optional<std::string> product_id;
  std::int64_t quantity = 0, net = 0, tax = 0, rate = 0;
};

// Stops at the first line with errors and returns all that the reader collected for it, under
// names such as "lines[0].quantity". A missing, empty or non-array "lines" is refused, so callers
// get at least one line.
result<std::vector<line>, problem> read_lines(const json& body) {
  std::vector<line> out;
  const auto it = body.find("lines");
  if (it == body.end() || !it->is_array() || it->empty())
    return invalid_fields({{"lines", "أضف بنداً واحداً على الأقل"}});
  for (std::size_t i = 0; i < it->size(); ++i) {
    field_reader f((*it)[i], "lines[" + std::to_string(i) + "].");
    line l;
    l.product_id = f.id("product_id");
    // The minimum of 1 is a single thousandth, so a zero quantity is refused, while a zero price
    // is allowed. The fallback values are never used in a sum, as the ok() check below returns
    // first.
    l.quantity = f.thousandths("quantity", true, 1, domain::max_thousandths / 1000).value_or(0);
    const auto price = f.thousandths("unit_price", true, 0, domain::max_thousandths / 1000).value_or(0);
    l.rate = f.integer("tax_rate", 0, 100).value_or(0);
    if (!f.ok()) return invalid_fields(f.take_errors());
    l.net = domain::value_of(l.quantity, price);
    // The product is widened to 128 bits so that it cannot overflow before the division. A net of
    // 3000 at 16 percent gives 48000 / 100 = 480.
    l.tax = domain::round_div(static_cast<__int128>(l.net) * l.rate, 100);
    out.push_back(l);
  }
  return out;
}

// Adds up the tax already rounded on each line instead of working it out again from the group's
// net, so the groups agree with the lines. Lines of 3000 and 1000 at 16 percent, with taxes of 480
// and 160, become one group of net 4000 and tax 640. Groups come out in rising order of rate, and
// rate 0 has a group of its own.
std::vector<books::tax_group> groups_of(const std::vector<line>& lines) {
  std::map<std::int64_t, books::tax_group> by_rate;
  for (const auto& l : lines) {
    auto& g = by_rate[l.rate];
    g.tax_rate = l.rate;
    g.net += l.net;
    g.tax += l.tax;
  }
  std::vector<books::tax_group> out;
  for (const auto& [rate, g] : by_rate) out.push_back(g);
  return out;
}

result<books::settlement, problem> settlement_of(books::context& ctx, field_reader& f) {
  books::settlement s;
  s.payment_type = f.one_of("payment_type", {"credit", "cash", "bank"}).value_or("credit");
  if (s.payment_type != "credit") {
    const auto account = f.id("cash_account_id", true);
    // Has to come before `account` is dereferenced. The reader is shared with the caller, so
    // errors from fields read earlier are returned here too.
    if (!f.ok()) return invalid_fields(f.take_errors());
    auto t = db::treasury_repository(ctx.db).find(ctx.company_id, *account, false);
    if (!t) return books::storage(t.error());
    // The outer check above is for a failed query; this inner one is for an account that was not
    // found, which is reported as a field error.
    if (!*t) return invalid_fields({{"cash_account_id", "اختر الصندوق أو الحساب البنكي"}});
    // The posting needs the ledger account behind the treasury account, not the id the request
    // sent.
    s.treasury_account = (*t)->account_id;
  }
  return s;
}

handler_result issue(const request& req, services& s) {
  auto ctx = context_of(req, s);
  field_reader f(req.body_json);
  books::sales_invoice_doc doc;
  doc.id = f.id("id", true).value_or("");
  doc.customer_id = f.id("customer_id");
  doc.date = f.date("date").value_or(domain::today_iso(ctx.now));
  const auto warehouse = f.id("warehouse_id");
  auto paid = settlement_of(ctx, f);
  if (!paid) return paid.error();
  doc.paid = *paid;
  // Added to the reader instead of returned at once, so it is reported along with the other field
  // errors.
  if (doc.paid.payment_type == "credit" && !doc.customer_id)
    f.fail("customer_id", "اختر العميل — البيع الآجل يحتاج حساب عميل");
  if (!f.ok()) return invalid_fields(f.take_errors());
  auto lines = read_lines(req.body_json);
  if (!lines) return lines.error();
  doc.groups = groups_of(*lines);
  // Taken only after the fields and lines have passed their checks, and before posting, because
  // the entry carries the reference.
  auto number = books::take_number(ctx, "invoice", doc.date);
  if (!number) return number.error();
  doc.reference = number->reference;
  auto posted = books::post(ctx, books::sales_invoice_posting(doc));
  if (!posted) return posted.error();
  for (const auto& l : *lines) {
    // Stock moves only when the line names a product and the request names a warehouse. The
    // quantity is negated because goods leave: a sale of 2 is moved as -2000.
    if (!l.product_id || !warehouse) continue;
    auto moved = books::move_stock(
        ctx, {*l.product_id, *warehouse, "sale", -l.quantity, std::string("invoice"), doc.id, std::nullopt, doc.date});
    if (!moved) return moved.error();
  }
  return response::of_json(json{{"id", doc.id},
                                {"invoice_reference", doc.reference},
                                {"entry_id", posted->id},
                                {"entry_number", posted->entry_number},
                                {"total", domain::thousandths_json(posted->total)}},
                           201);
}

// Reverses the entries before touching stock, so an id with nothing posted is turned away with no
// stock returned. Both the reversal and the returned goods are dated today, not on the invoice's
// date. "returned" is the number of entries in undo_stock's result, not a quantity of goods.
handler_result cancel(const request& req, services& s) {
  auto ctx = context_of(req, s);
  const std::string id(req.param("id"));
  const std::string today = domain::today_iso(ctx.now);
  auto undone = books::reverse_source(ctx, "invoice", id, {today, "invoice_cancellation", ""});
  if (!undone) return undone.error();
  if (undone->empty()) return business_rule("NOT_POSTED", "لا قيد لهذه الفاتورة.");
  auto back = books::undo_stock(ctx, "invoice", id, "return_in", today);
  if (!back) return back.error();
  return response::of_json(json{{"entry_number", undone->front().entry_number}, {"returned", back->size()}});
}

// Uses the original invoice only to prove that it was posted and to find its customer; the
// credited lines come from the request, so a note can cover part of the invoice.
handler_result credit_note(const request& req, services& s) {
  auto ctx = context_of(req, s);
  const std::string invoice(req.param("id"));
  auto entries = db::journal_repository(ctx.db).for_source(ctx.company_id, "invoice", invoice);
  if (!entries) return books::storage(entries.error());
  if (entries->empty()) return not_found();
  auto lines_of = db::journal_repository(ctx.db).lines(ctx.company_id, entries->front().id);
  if (!lines_of) return books::storage(lines_of.error());
  field_reader f(req.body_json);
  books::credit_note_doc doc;
  doc.id = f.id("id", true).value_or("");
  doc.date = domain::today_iso(ctx.now);
  const auto warehouse = f.id("warehouse_id");
  const bool restock = f.boolean("restock").value_or(false);
  if (!f.ok()) return invalid_fields(f.take_errors());
  // The customer is read from the lines of the invoice's first journal entry. If none of them
  // carries one, the note is refused below before a number is taken.
  for (const auto& l : *lines_of)
    if (l.customer_id) doc.customer_id = l.customer_id;
  doc.refund.payment_type = doc.customer_id ? "credit" : "cash";
  if (!doc.customer_id) return business_rule("CASH_INVOICE", "إشعار فاتورة نقدية غير مدعوم هنا.");
  auto lines = read_lines(req.body_json);
  if (!lines) return lines.error();
  doc.groups = groups_of(*lines);
  auto number = books::take_number(ctx, "credit_note", doc.date);
  if (!number) return number.error();
  doc.reference = number->reference;
  auto posted = books::post(ctx, books::credit_note_posting(doc));
  if (!posted) return posted.error();
  // Goods come back only if the request asks for it and names a warehouse. The quantity stays
  // positive, and the movement is recorded under the note's own id, not the invoice's.
  if (restock && warehouse)
    for (const auto& l : *lines)
      if (l.product_id) {
        auto moved = books::move_stock(ctx, {*l.product_id, *warehouse, "return_in", l.quantity,
                                             std::string("credit_note"), doc.id, std::nullopt, doc.date});
        if (!moved) return moved.error();
      }
  return response::of_json(
      json{{"id", doc.id}, {"invoice_reference", doc.reference}, {"total", domain::thousandths_json(posted->total)}},
      201);
}

// Names no invoice: the amount, at least one thousandth, is posted for the customer as a whole.
// Unlike a sale, it needs a cash or bank account every time.
handler_result receipt(const request& req, services& s) {
  auto ctx = context_of(req, s);
  field_reader f(req.body_json);
  books::customer_receipt_doc doc;
  doc.id = f.id("id", true).value_or("");
  doc.customer_id = f.id("customer_id", true).value_or("");
  doc.amount = f.thousandths("amount", true, 1, domain::max_thousandths).value_or(0);
  doc.date = domain::today_iso(ctx.now);
  const auto account = f.id("cash_account_id", true);
  if (!f.ok()) return invalid_fields(f.take_errors());
  auto t = db::treasury_repository(ctx.db).find(ctx.company_id, *account, false);
  if (!t) return books::storage(t.error());
  if (!*t) return invalid_fields({{"cash_account_id", "اختر الصندوق أو الحساب البنكي"}});
  doc.treasury_account = (*t)->account_id;
  auto number = books::take_number(ctx, "receipt", doc.date);
  if (!number) return number.error();
  doc.reference = number->reference;
  auto posted = books::post(ctx, books::customer_receipt_posting(doc));
  if (!posted) return posted.error();
  return response::of_json(json{{"id", doc.id}, {"voucher_reference", doc.reference}}, 201);
}

}  // namespace

// The "test/" segment keeps these paths apart, and books_test::invoice posts to the first of them.
// Cancelling and crediting ask for the same permission as issuing, while receipts have their own.
void add_test_document_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/test/";
  r.add({"POST", base + "invoices", issue, access::company, "invoices.create", false, true});
  r.add({"POST", base + "invoices/{id}/cancel", cancel, access::company, "invoices.create"});
  r.add({"POST", base + "invoices/{id}/credit-notes", credit_note, access::company, "invoices.create", false, true});
  r.add({"POST", base + "receipts", receipt, access::company, "payments.create", false, true});
}

}  // namespace qalamor::server::testing
