/*
 * Carries invoices, debit notes and credit notes from draft to issue, edit, cancellation or
 * deletion, together with their journal entries, stock movements and submissions to JoFotara. An
 * operation loads the record, checks it, changes it in memory and then stores it. Issuing books
 * the document directly, or for a linked company hands it to submit, which books inside a
 * savepoint and keeps that only on acceptance. The shared sales_env brings the connection, the
 * company, the user and the clock. Paid and credited figures are recomputed from stored rows, so
 * they are refreshed only after the document itself has been saved.
 */
#include "sales/invoices.hpp"

#include <map>

#include "books/ledger.hpp"
#include "books/numbering.hpp"
#include "books/period_lock.hpp"
#include "books/posting_rules.hpp"
#include "books/stock.hpp"
#include "books/treasury.hpp"
#include "common/crypto.hpp"
#include "common/text.hpp"
#include "common/time_text.hpp"
#include "db/catalog_repository.hpp"
#include "db/jofotara_repository.hpp"
#include "db/journal_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/receipts_repository.hpp"
#include "db/stock_repository.hpp"
#include "db/treasury_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"
#include "sales/document_lines.hpp"
#include "sales/jofotara_link.hpp"

namespace qalamor::server::sales {
namespace {

using books::outcome;
using db::invoice_record;

// A failed random source becomes an internal error instead of an empty id, so callers test the
// result before they use it as a key.
outcome<std::string> new_id() {
  auto id = crypto::random_uuid();
  if (!id) return domain::internal_error();
  return *id;
}

// Taken from the request's own clock, so the default dates and timestamps of one request agree
// with each other.
std::string today(const sales_env& env) { return domain::today_iso(env.ctx.now); }

// Both statuses mean the document is in the books; marking an invoice as sent to the customer
// changes nothing there. A draft and a cancelled document are both outside.
bool posted(const invoice_record& r) { return r.status == "issued" || r.status == "sent"; }
bool is_credit_note(const invoice_record& r) { return r.type == "credit_note"; }
// unbook looks up entries and stock movements under this name, and book writes its movements under
// the same two strings, so the spellings must stay in step. A debit note counts as an invoice
// here.
std::string source_of(const invoice_record& r) { return is_credit_note(r) ? "credit_note" : "invoice"; }
// Debit notes draw their numbers from the invoice sequence; only credit notes have a sequence of
// their own.
std::string counter_of(const invoice_record& r) { return is_credit_note(r) ? "credit_note" : "invoice"; }
// Prefers the full reference, then the bare sequence number (number 12 without a reference gives
// #12), then the Arabic word for a draft.
std::string ref_of(const invoice_record& r) {
  return r.reference ? *r.reference : r.number ? "#" + std::to_string(*r.number) : std::string("مسودة");
}

// Adds one line to the document's history. An empty user id or label is stored as absent, so an
// action without a signed-in user doesn't carry a blank name.
outcome<void> note(sales_env& env, const std::string& invoice_id, const std::string& kind, std::optional<std::string> detail) {
  auto id = new_id();
  if (!id) return id.error();
  db::invoice_event e{*id, env.ctx.company_id, invoice_id, kind, std::move(detail),
                      env.who.user_id.empty() ? std::nullopt : std::optional<std::string>(env.who.user_id),
                      env.who.label.empty() ? std::nullopt : std::optional<std::string>(env.who.label), env.ctx.now};
  if (auto w = db::invoices_repository(env.ctx.db).add_event(e); !w) return books::storage(w.error());
  return ok;
}

// Replaces the stored lines with those held in r, so r must carry its complete set of lines.
// refresh_paid changes only a header figure and therefore calls update directly instead of coming
// through here.
outcome<void> save(sales_env& env, invoice_record& r) {
  r.updated_at = env.ctx.now;
  db::invoices_repository repo(env.ctx.db);
  if (auto w = repo.update(r); !w) return books::storage(w.error());
  if (auto w = repo.replace_lines(r); !w) return books::storage(w.error());
  return ok;
}

// A savepoint inside the request's transaction: the posting of a document that JoFotara then
// turns down is undone while the numbered draft and the record of the attempt stay.
class savepoint {
 public:
  // Construction only binds the connection. The savepoint opens at begin() and, as there is no
  // destructor, it ends through a call to keep() or undo().
  explicit savepoint(db::connection& c) : c_(c) {}
  outcome<void> begin() { return run("SAVEPOINT sales_post"); }
  outcome<void> keep() { return run("RELEASE SAVEPOINT sales_post"); }
  // In SQL, ROLLBACK TO undoes the work but leaves the savepoint itself open, so the release after
  // it is what removes it from the stack.
  outcome<void> undo() {
    if (auto r = run("ROLLBACK TO SAVEPOINT sales_post"); !r) return r;
    return run("RELEASE SAVEPOINT sales_post");
  }

 private:
  outcome<void> run(const char* sql) {
    if (auto r = c_.execute(sql); !r) return books::storage(r.error());
    return ok;
  }
  db::connection& c_;
};

domain::refusal rule(std::string reason, std::string text) { return domain::business_rule(std::move(reason), std::move(text)); }

}  // namespace

// Both the tax number and the Arabic name must hold something after trimming, so a field of spaces
// counts as empty. An empty result means the company may go on; the operations that create or
// change documents ask this before anything else.
std::optional<domain::refusal> company_incomplete(const domain::company_record& company) {
  const auto& p = company.profile;
  if (!text::trim(p.tax_number).empty() && !text::trim(p.name_ar).empty()) return std::nullopt;
  domain::refusal out = domain::conflict("company_incomplete", "بيانات شركتك غير مكتملة (الرقم الضريبي) فلا يمكن حفظ أي مستند، حتى المسودة.");
  out.with("reason", "company_incomplete");
  return out;
}

// A null body is a valid request with the defaults: no request id, so submit makes one itself, and
// no consent to resend after an unanswered attempt. Any other body must be an object.
outcome<submit_request> read_submit_request(const json& body) {
  submit_request r;
  if (body.is_null()) return r;
  http::field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  if (auto id = f.text("request_id", 200)) r.request_id = *id;
  r.retry_unknown = f.boolean("retry_unknown").value_or(false);
  if (auto reason = f.text("retry_reason", 300)) r.retry_reason = *reason;
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  return r;
}

// Keeps three results apart: a storage failure, a missing record (answered as not found) and the
// record itself. The company id goes into the lookup with the document id, so callers can pass on
// an id straight from a request.
outcome<invoice_record> load_invoice(sales_env& env, const std::string& id) {
  auto found = db::invoices_repository(env.ctx.db).find(env.ctx.company_id, id);
  if (!found) return books::storage(found.error());
  if (!*found) return domain::not_found();
  return std::move(**found);
}

// Works out the paid figure from nothing each time instead of adding to the old one, so calling it
// twice does no harm. It reads the stored record, which is why callers save their changes first. A
// missing invoice is not an error, and the row is written only when the figure differs.
outcome<void> refresh_paid(books::context& ctx, const std::string& invoice_id) {
  db::invoices_repository repo(ctx.db);
  auto inv = repo.find(ctx.company_id, invoice_id, false);
  if (!inv) return books::storage(inv.error());
  if (!*inv) return ok;
  auto receipts = db::receipts_repository(ctx.db).for_invoice(ctx.company_id, invoice_id);
  if (!receipts) return books::storage(receipts.error());
  std::int64_t paid = 0;
  for (const auto& r : *receipts)
    if (r.status == "active") paid += r.amount;
  // A cash or bank sale is settled in its own journal entry, without a receipt, so its whole total
  // counts as paid while it is posted. For a cash sale of 11,600 fils with no receipts paid
  // becomes 11,600; after cancellation posted() is false and the same call brings it back to 0.
  if (posted(**inv) && (*inv)->payment_type != "credit" && !is_credit_note(**inv)) paid += (*inv)->total;
  if (paid != (*inv)->paid) {
    (*inv)->paid = paid;
    (*inv)->updated_at = ctx.now;
    if (auto w = repo.update(**inv); !w) return books::storage(w.error());
  }
  return ok;
}

namespace {

// The treasury account a document is settled through, checked against its payment type.
outcome<db::treasury_account_record> settlement_account(sales_env& env, const std::string& id,
                                                        const std::string& payment_type) {
  auto t = db::treasury_repository(env.ctx.db).find(env.ctx.company_id, id);
  if (!t) return books::storage(t.error());
  // The account must match how the document is paid: a cash sale needs a cash box, and any other
  // settled type needs a bank account.
  const std::string kind = payment_type == "cash" ? "cash" : "bank";
  // A missing, inactive or wrong-kind account gives the same error on the field. apply_fields
  // tells this case from a storage failure by the presence of field errors.
  if (!*t || !(*t)->is_active || (*t)->kind != kind)
    return domain::invalid_fields({{"cash_account_id", "اختر الصندوق أو الحساب البنكي"}});
  return **t;
}

// Takes the first active warehouse marked as default, otherwise the first active one in list
// order. An empty result is not a failure: book then posts the invoice without moving stock.
outcome<std::optional<std::string>> default_warehouse(sales_env& env) {
  auto all = db::catalog_repository(env.ctx.db).warehouses(env.ctx.company_id);
  if (!all) return books::storage(all.error());
  for (const auto& w : *all)
    if (w.is_default && w.is_active) return std::optional<std::string>(w.id);
  for (const auto& w : *all)
    if (w.is_active) return std::optional<std::string>(w.id);
  return std::optional<std::string>{};
}

// The fields of an invoice body onto `r`: a create reads every field, a change only those it
// sends. Lines are priced again whenever lines or the discount are sent.
outcome<void> apply_fields(sales_env& env, invoice_record& r, const json& body, bool creating) {
  http::field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  // On a create this is true for every name, so fields left out are still read and take their
  // defaults. On a change, a field left out keeps its stored value.
  const auto sent = [&](const char* name) { return creating || f.has(name); };
  // The type is read only at creation and stays fixed after it. Credit notes are not in the list
  // because they are built by create_credit_note and outside_credit_note, which tie them to an
  // original.
  if (creating) r.type = f.one_of("type", {"standard", "debit_note"}).value_or("standard");
  if (sent("customer_id")) r.customer_id = f.id("customer_id");
  if (sent("payment_type")) r.payment_type = f.one_of("payment_type", {"credit", "cash", "bank"}).value_or("credit");
  if (sent("cash_account_id")) r.cash_account_id = f.id("cash_account_id");
  if (sent("invoice_locale")) r.locale = f.one_of("invoice_locale", {"local", "export"}).value_or("local");
  if (sent("issue_date")) r.issue_date = f.date("issue_date").value_or(today(env));
  if (sent("due_date")) r.due_date = f.date("due_date");
  if (sent("notes")) r.notes = f.text("notes", 2000);
  if (sent("warehouse_id")) r.warehouse_id = f.id("warehouse_id");
  // Errors from the body, the lines and the lookups below are gathered in one list, so a form can
  // mark several fields at once. Storage failures return immediately.
  domain::field_errors errors = f.take_errors();
  std::optional<discount> document;
  // A new document discount changes the share, net and tax of the lines, so sending the discount
  // alone is enough to price everything again.
  const bool reprice = creating || f.has("lines") || f.has("invoice_discount");
  if (f.has("invoice_discount")) {
    document = read_document_discount(f.raw("invoice_discount"), errors);
  } else if (r.discount_type && r.discount_value) {
    // Lines sent without a discount are priced with the stored one; otherwise editing a line would
    // silently drop the discount of the document.
    document = discount{*r.discount_type, *r.discount_value};
  }
  std::vector<sent_line> lines;
  if (creating || f.has("lines")) {
    lines = read_lines(f.raw("lines"), errors);
  } else if (reprice) {
    // Only the discount was sent, so the stored lines are turned back into the form of sent lines
    // and go through the same pricing. A line's own discount is carried over only when both its
    // type and its value are stored.
    for (const auto& l : r.lines)
      lines.push_back({l.product_id, l.description, l.quantity, l.unit_price, l.tax_rate, l.tax_category, l.unit,
                       l.discount_type && l.discount_value ? std::optional<discount>(discount{*l.discount_type, *l.discount_value})
                                                           : std::nullopt,
                       l.original_item_id});
  }
  // The party and the account the payment type needs.
  std::optional<db::customer_record> customer;
  // The stored customer is looked up again even when the body doesn't mention it, because the
  // payment terms and the name on the document are taken from this record below.
  if (r.customer_id) {
    auto c = db::parties_repository(env.ctx.db).find_customer(env.ctx.company_id, *r.customer_id);
    if (!c) return books::storage(c.error());
    if (!*c) errors.push_back({"customer_id", "العميل غير موجود"});
    else customer = **c;
  }
  // A credit sale and a debit note both need a customer account to be booked on, while a plain
  // cash or bank sale may go without. The search through the errors avoids a second message on a
  // field that has already failed.
  if ((r.payment_type == "credit" || r.type == "debit_note") && !r.customer_id &&
      std::none_of(errors.begin(), errors.end(), [](const auto& e) { return e.path == "customer_id"; }))
    errors.push_back({"customer_id", "اختر العميل — البيع الآجل يحتاج حساب عميل"});
  // Dropping the account here also covers an edit from cash to credit, where the old cash box
  // would otherwise stay on the record and be taken as the place the money went.
  if (r.payment_type == "credit") {
    r.cash_account_id.reset();
  } else if (!r.cash_account_id) {
    errors.push_back({"cash_account_id", "اختر الصندوق أو الحساب البنكي"});
  } else if (auto t = settlement_account(env, *r.cash_account_id, r.payment_type); !t) {
    // An error without fields is a storage failure and ends the work; one with fields joins the
    // list for the form.
    if (t.error().fields.empty()) return t.error();
    errors.insert(errors.end(), t.error().fields.begin(), t.error().fields.end());
  }
  if (r.payment_type == "credit") {
    // Without a due date the customer's terms are added to the issue date: 30 days from 10 January
    // is 9 February. A due date already stored stays when only the issue date changes, and must
    // then not fall before it. ISO dates compare correctly as text.
    if (!r.due_date) r.due_date = domain::shift_days(r.issue_date, static_cast<int>(customer ? customer->payment_terms : 30));
    else if (*r.due_date < r.issue_date) errors.push_back({"due_date", "تاريخ الاستحقاق قبل تاريخ الإصدار"});
  } else {
    // A document settled at once has nothing to fall due, so a date left over from a credit sale
    // is cleared.
    r.due_date.reset();
  }
  if (r.warehouse_id) {
    auto w = db::catalog_repository(env.ctx.db).find_warehouse(env.ctx.company_id, *r.warehouse_id);
    if (!w) return books::storage(w.error());
    if (!*w) errors.push_back({"warehouse_id", "المستودع غير موجود"});
    else if (!(*w)->is_active) errors.push_back({"warehouse_id", "المستودع موقوف"});
  }
  // By this point r already carries the new header fields, so a caller must not store it after a
  // refusal. change_invoice works on a copy when the document is already issued.
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  // The name is copied onto the document, and cleared when there is no customer, so it always
  // follows the customer id of the same record.
  r.customer_name = customer ? std::optional<std::string>(customer->name) : std::nullopt;
  if (reprice) {
    auto priced = price_lines(env.ctx, env.company, std::move(lines), document);
    if (!priced) return priced.error();
    r.lines = std::move(priced->lines);
    // The lines take their owner from r.id, so the caller must have set the id before calling
    // this; create_invoice and draft_from_lines both do.
    for (auto& l : r.lines) l.document_id = r.id;
    const auto& t = priced->totals;
    r.gross = t.gross;
    r.line_discount = t.line_discount;
    r.invoice_discount = t.invoice_discount;
    r.subtotal = t.subtotal;
    r.tax = t.tax;
    r.total = t.total;
    // A discount that doesn't count, such as one with value 0, is stored as none, so that type and
    // value are present together or absent together.
    r.discount_type = counts(document) ? std::optional<std::string>(document->type) : std::nullopt;
    r.discount_value = counts(document) ? std::optional<std::int64_t>(document->value) : std::nullopt;
  }
  return ok;
}

// Net tax groups of a document's lines.
std::vector<books::tax_group> groups_of(const invoice_record& r) {
  // One group for each rate, in ascending order because the map sorts its keys. Lines of 1,000 at
  // 16%, 2,000 at 0% and 3,000 at 16% give two groups: 2,000 at 0% and 4,000 at 16%. The tax is
  // the sum of the line taxes, not worked out again on the group, so rounding can't part the entry
  // from the document.
  std::map<std::int64_t, books::tax_group> by_rate;
  for (const auto& l : r.lines) {
    auto& g = by_rate[l.tax_rate];
    g.tax_rate = l.tax_rate;
    g.net += l.line_total;
    g.tax += l.tax_amount;
  }
  std::vector<books::tax_group> out;
  for (const auto& [rate, g] : by_rate) out.push_back(g);
  return out;
}

// The stock a document still holds out of (or put into) each warehouse, undone.
outcome<void> undo_stock_net(sales_env& env, const std::string& reference_type, const std::string& id,
                             const std::string& movement_type, const std::string& date) {
  // Looks at the movements actually recorded, not at the document's lines, because an edited
  // document has several rounds of them. For one product and warehouse, a sale of -5, a return of
  // +5 and a sale of -3 net to -3, so a single movement of +3 goes back.
  auto moved = db::stock_repository(env.ctx.db).for_reference(env.ctx.company_id, reference_type, id);
  if (!moved) return books::storage(moved.error());
  std::map<std::pair<std::string, std::string>, std::int64_t> net;
  std::vector<std::pair<std::string, std::string>> order;
  for (const auto& m : *moved) {
    const auto key = std::make_pair(m.product_id, m.warehouse_id);
    // The test has to come before the addition below, since indexing the map would create the key.
    // The separate list keeps the order in which the movements were first seen, which a sorted map
    // loses.
    if (!net.contains(key)) order.push_back(key);
    net[key] += m.quantity;
  }
  for (const auto& key : order) {
    // A pair whose movements already cancel out needs no further movement. This also makes a
    // second undo of the same document do nothing.
    if (net[key] == 0) continue;
    books::stock_change back{key.first, key.second, movement_type, -net[key], reference_type, id, std::nullopt, date};
    auto done = books::move_stock(env.ctx, back);
    if (!done) return done.error();
  }
  return ok;
}

// Posts the document: its journal entry and its stock movements, the money it settled now,
// and for a credit note what it takes off its original.
outcome<void> book(sales_env& env, invoice_record& r) {
  // Changes r only in memory (status, warehouse, stock flag) and leaves saving to the caller. The
  // journal entry comes before the stock, and a refusal halfway leaves earlier writes in the
  // transaction, so the caller has to give up or roll back.
  auto& ctx = env.ctx;
  books::settlement paid;
  paid.payment_type = r.payment_type;
  std::optional<db::treasury_account_record> account;
  // The treasury record serves twice: its ledger account goes into the entry as the place of
  // settlement, and a credit note needs the record itself for the check on money going out.
  if (r.payment_type != "credit" && r.cash_account_id) {
    auto t = db::treasury_repository(ctx.db).find(ctx.company_id, *r.cash_account_id);
    if (!t) return books::storage(t.error());
    if (!*t) return domain::invalid_fields({{"cash_account_id", "اختر الصندوق أو الحساب البنكي"}});
    account = **t;
    paid.treasury_account = account->account_id;
  }
  const std::string reference = r.reference.value_or("");
  if (is_credit_note(r)) {
    // A credit note kept out of the books writes no entry, yet it still goes on to the stock step
    // and is marked as issued.
    if (r.post_to_books) {
      // A cash or bank credit note pays the customer back, so the balance of the account is
      // checked before the entry is posted. The user's confirmation for a negative balance is
      // passed along.
      if (account)
        if (auto g = books::guard_money_out(ctx, *account, r.total, env.confirm_negative); !g) return g.error();
      books::credit_note_doc doc{r.id, reference, r.issue_date, "", r.customer_id, paid, groups_of(r)};
      auto entry = books::post(ctx, books::credit_note_posting(doc));
      if (!entry) return entry.error();
    }
    // Goods go back into the warehouse copied from the original invoice, as positive quantities.
    // Lines without a product, such as services or free text, have no stock to return.
    if (r.restock && r.warehouse_id) {
      for (const auto& l : r.lines) {
        if (!l.product_id) continue;
        auto moved = books::move_stock(ctx, {*l.product_id, *r.warehouse_id, "return_in", l.quantity,
                                             std::string("credit_note"), r.id, std::nullopt, r.issue_date});
        if (!moved) return moved.error();
        // The flag records that something really moved, so it stays off when move_stock reports no
        // movement for the lines.
        if (*moved) r.stock_applied = true;
      }
    }
  } else {
    books::sales_invoice_doc doc{r.id, reference, r.issue_date, "", r.customer_id, paid, groups_of(r)};
    // A debit note is posted by the same rules as an invoice; only the description of its entry
    // tells them apart.
    if (r.type == "debit_note") doc.description = "إشعار مدين " + reference;
    auto entry = books::post(ctx, books::sales_invoice_posting(doc));
    if (!entry) return entry.error();
    std::optional<std::string> warehouse = r.warehouse_id;
    // Only a standard invoice takes goods out of stock. A debit note raises the amount owed and
    // moves nothing, so it needs no fallback warehouse either.
    if (!warehouse && r.type == "standard") {
      auto fallback = default_warehouse(env);
      if (!fallback) return fallback.error();
      warehouse = *fallback;
    }
    if (warehouse && r.type == "standard") {
      for (const auto& l : r.lines) {
        if (!l.product_id) continue;
        auto moved = books::move_stock(ctx, {*l.product_id, *warehouse, "sale", -l.quantity, std::string("invoice"),
                                             r.id, std::nullopt, r.issue_date});
        if (!moved) {
          domain::refusal p = moved.error();
          for (auto& e : p.fields) e.path = "lines[" + std::to_string(l.line_no - 1) + "]." + e.path;
          return p;
        }
        if (*moved) {
          r.stock_applied = true;
          // The fallback warehouse is written onto the invoice once it has been used, because a
          // later credit note copies it from there and returns the goods to the same place.
          r.warehouse_id = warehouse;
        }
      }
    }
  }
  // Only a draft becomes issued; an invoice already marked as sent stays so when an edit books it
  // again.
  r.status = r.status == "draft" ? "issued" : r.status;
  return ok;
}

// Takes the document out of the books: its entries reversed on `date` and its stock back.
outcome<void> unbook(sales_env& env, invoice_record& r, const std::string& date, const std::string& reversal_type) {
  // The caller chooses the date and the type of the reversal: an edit reverses on the invoice's
  // own issue date, a cancellation on today's.
  auto undone = books::reverse_source(env.ctx, source_of(r), r.id, {date, reversal_type, ""});
  if (!undone) return undone.error();
  // The movement type is the opposite of what the document did. A credit note brought goods in, so
  // undoing it takes them out as a sale; an invoice took them out, so undoing it is a return.
  if (auto s = undo_stock_net(env, source_of(r), r.id, is_credit_note(r) ? "sale" : "return_in", date); !s) return s;
  r.stock_applied = false;
  return ok;
}

}  // namespace

namespace {

// Five minutes in milliseconds, the unit of the request clock. It is the same wait the refusal
// text in submit tells the user about, so both have to change together.
constexpr std::int64_t unknown_wait_ms = 300'000;

// Builds the refusal for an outcome other than acceptance. Callers deal with acceptance first, and
// that case returns an empty refusal. The wait is used only for rate limiting, where it goes out
// both as a detail of the answer and as its retry time.
domain::refusal outcome_problem(outcome_kind kind, const std::string& detail, std::int64_t retry_after) {
  domain::refusal p;
  switch (kind) {
    case outcome_kind::rejected:
      p = domain::invalid("jofotara_rejected", detail.empty() ? "رفضت الفوترة الوطنية المستند." : detail);
      break;
    case outcome_kind::unknown:
      p = domain::conflict("jofotara_unknown",
                           "لم نعرف إن وصل المستند إلى الفوترة الوطنية — حُفظ مسودة بالرقم نفسه. تحقق من بوابة الضريبة قبل إعادة الإرسال.");
      break;
    case outcome_kind::busy:
      p = domain::conflict("jofotara_busy", "الفوترة الوطنية ما زالت تعالج إرسالاً سابقاً لهذا المستند — انتظر قليلاً ثم تحقق.");
      break;
    case outcome_kind::rate_limited:
      p = domain::too_many("jofotara_rate_limited", "محاولات كثيرة على الفوترة الوطنية في وقت قصير — انتظر ثم أعد المحاولة.");
      p.with("reason", "backoff");
      p.with("retry_after_seconds", retry_after);
      p.retry_after(retry_after);
      break;
    case outcome_kind::credentials_rejected:
      p = domain::conflict("jofotara_credentials_rejected",
                           "رفضت الفوترة الوطنية بيانات الربط (رمز العميل أو المفتاح السري). لم يُرسل المستند.");
      p.with("reason", "credentials_rejected");
      break;
    case outcome_kind::accepted:
      break;
  }
  return p;
}

// The text kept for a rejection: the reasons on the first line joined by " | ", the warning
// on the next.
std::string rejection_text(const submission_outcome& o) {
  // Reasons A and B with a warning W give "A | B", a line break and then W. The result is stored
  // on the document and on the attempt, and is shown again when the same request is replayed.
  std::string out;
  for (const auto& r : o.reasons) out += (out.empty() ? "" : " | ") + r;
  if (!o.warning.empty()) out += "\n" + o.warning;
  return out;
}

// The document must already have its reference, as it is what the receiving side sees. Only the
// standard type is renamed, to invoice; the two kinds of notes pass under their own names. The
// seller's Arabic name is preferred over the other one.
outcome<submitted_document> document_of(sales_env& env, const invoice_record& r) {
  submitted_document d;
  d.company_id = env.ctx.company_id;
  d.kind = r.type == "standard" ? "invoice" : r.type;
  d.reference = r.reference.value_or("");
  d.uuid = r.uuid;
  d.issue_date = r.issue_date;
  d.seller_name = env.company.profile.name_ar.empty() ? env.company.profile.name : env.company.profile.name_ar;
  d.seller_tax_number = env.company.profile.tax_number;
  d.buyer_name = r.customer_name;
  d.total = r.total;
  d.tax = r.tax;
  d.now = env.ctx.now;
  for (const auto& l : r.lines) d.lines.push_back({l.description, l.quantity, l.unit_price, l.tax_rate});
  if (is_credit_note(r)) {
    // A credit note has to name the document it corrects. These fields were copied when the note
    // was made or linked, so the original needn't be loaded, nor even exist in this database.
    d.original_reference = r.original_reference;
    d.original_uuid = r.original_uuid;
  }
  auto creds = link_credentials_of(env.ctx, env.secrets);
  if (!creds) return creds.error();
  // An unreadable secret doesn't stop the submission here; the flag goes with the document and the
  // service decides the outcome.
  d.credentials_open = creds->secret_opens;
  return d;
}

// Sends the document to JoFotara. A document not yet in the books is posted first inside a
// savepoint and kept only on acceptance; one already posted (sent later) only records the
// outcome. On any other outcome the number and the attempt stay and the answer is the
// submission problem (its writes kept).
outcome<invoice_record> submit(sales_env& env, invoice_record r, const submit_request& req, bool* replayed) {
  auto& ctx = env.ctx;
  db::jofotara_repository submissions(ctx.db);
  std::string request_id;
  if (req.request_id) {
    request_id = *req.request_id;
    // A request id seen before is answered from its stored attempt and nothing is sent again: an
    // acceptance returns the document, any other outcome returns its refusal once more. The same
    // id used for a different document is a conflict.
    auto prior = submissions.submission(ctx.company_id, request_id);
    if (!prior) return books::storage(prior.error());
    if (*prior) {
      if ((*prior)->invoice_id != r.id) return domain::idempotency_conflict();
      if ((*prior)->outcome == "accepted") {
        if (replayed) *replayed = true;
        return r;
      }
      const auto kind = outcome_of((*prior)->outcome).value_or(outcome_kind::unknown);
      // The wait originally asked for isn't part of the stored attempt, so a replay answers with
      // 60 seconds. An outcome name that can't be read is treated as unknown, the case that asks
      // the user to check before resending.
      return outcome_problem(kind, (*prior)->detail.value_or(""), 60);
    }
  } else {
    // Without an id from the client each call gets a fresh one, so a repeat of such a call can't
    // be recognised as the same request.
    auto made = new_id();
    if (!made) return made.error();
    request_id = *made;
  }
  // After an answer that never came the earlier send may have arrived: a resend is confirmed
  // with a reason, waits five minutes, and is for those who may submit.
  if (r.jofotara_unknown_at && r.jofotara_status != "approved") {
    // The conditions are tested in a fixed order: the consent, then the permission, then the
    // reason and last the waiting time. The first that fails is the answer, so the client can ask
    // the user for one thing at a time.
    if (!req.retry_unknown) {
      domain::refusal p = rule("retry_reason_required",
                             "انتهت آخر محاولة إرسال لهذا المستند دون رد من الفوترة الوطنية، وقد يكون وصلها. تأكد من البوابة "
                             "ثم أعد الإرسال مع ذكر السبب.");
      p.with("reason", "retry_reason_required");
      return p;
    }
    if (!env.who.can("invoices.submit_jofotara")) {
      domain::refusal p = domain::forbidden("إعادة الإرسال بعد محاولة بلا رد لمن يملك صلاحية الإرسال للفوترة الوطنية.");
      p.with("reason", "retry_forbidden");
      return p;
    }
    // The length is counted in characters after trimming, not in bytes, so three Arabic letters
    // are enough although they take six bytes in UTF-8.
    if (text::utf8_length(text::trim(req.retry_reason)) < 3) {
      domain::refusal p = domain::invalid_fields({{"retry_reason", "اكتب السبب (3 أحرف على الأقل)"}});
      p.with("reason", "retry_reason_required");
      return p;
    }
    // Rounded up to whole seconds so that a client which waits exactly that long isn't refused
    // again. An attempt lost at 1,000,000 ms and retried at 1,120,500 leaves 179,500 ms, which is
    // reported as 180 seconds.
    const std::int64_t wait = *r.jofotara_unknown_at + unknown_wait_ms - ctx.now;
    if (wait > 0) {
      const std::int64_t seconds = (wait + 999) / 1000;
      domain::refusal p = rule("retry_too_soon",
                             "تمنح الفوترة الوطنية المحاولة السابقة خمس دقائق لتنتهي قبل أن تسمح بإعادة الإرسال، حتى لا يُرسل "
                             "المستند مرتين.");
      p.with("retry_after_seconds", seconds);
      p.retry_after(seconds);
      return p;
    }
  }
  // Has to be read before book runs, because book changes the status that posted() looks at. A
  // document already in the books is neither posted nor undone below, whatever the answer.
  const bool in_books = posted(r);
  // The savepoint restores only the database. This copy restores the record in memory, with its
  // draft status and the number it already holds.
  const invoice_record before = r;
  savepoint sp(ctx.db);
  if (!in_books) {
    // The number was taken before the savepoint opens, so rolling back the posting doesn't give it
    // back and the next attempt uses the same one.
    if (auto b = sp.begin(); !b) return b.error();
    // Booking comes before sending, so a locked period, missing stock or an overdrawn cash box
    // stops the document while the tax system hasn't seen it yet.
    if (auto b = book(env, r); !b) {
      sp.undo();
      return b.error();
    }
  }
  auto doc = document_of(env, r);
  if (!doc) return doc.error();
  const submission_outcome answer = env.jofotara.submit(*doc);
  const bool accepted = answer.kind == outcome_kind::accepted;
  if (!in_books) {
    auto done = accepted ? sp.keep() : sp.undo();
    if (!done) return done.error();
    // Without this the save further down would store the document as issued, although its entry
    // and stock movements have just been rolled back.
    if (!accepted) r = before;
  }
  const std::string detail = answer.kind == outcome_kind::rejected ? rejection_text(answer) : std::string();
  auto sid = new_id();
  if (!sid) return sid.error();
  // Written after the savepoint has been closed, so that the record of a failed attempt isn't
  // rolled back with the posting. The retry reason is kept only when the resend was confirmed.
  db::submission_record record{*sid,          ctx.company_id, r.id, request_id, outcome_name(answer.kind),
                               detail.empty() ? std::nullopt : std::optional<std::string>(detail),
                               req.retry_unknown && !req.retry_reason.empty() ? std::optional<std::string>(req.retry_reason) : std::nullopt,
                               env.who.user_id.empty() ? std::nullopt : std::optional<std::string>(env.who.user_id),
                               ctx.now};
  if (auto w = submissions.insert_submission(record); !w) return books::storage(w.error());
  r.jofotara_submitted_at = ctx.now;
  switch (answer.kind) {
    case outcome_kind::accepted:
      r.jofotara_status = "approved";
      r.jofotara_uuid = answer.einvoice_uuid;
      r.jofotara_qr = answer.qr;
      r.jofotara_error.reset();
      r.jofotara_unknown_at.reset();
      // The issue time is set only when this submission also put the document into the books. An
      // invoice issued earlier and sent later keeps its own.
      if (!in_books) r.issued_at = ctx.now;
      break;
    case outcome_kind::rejected:
      r.jofotara_status = "rejected";
      r.jofotara_error = detail;
      // A rejection is a definite answer, so the document may be corrected and sent again without
      // the confirmation and waiting time of an unanswered attempt.
      r.jofotara_unknown_at.reset();
      break;
    case outcome_kind::unknown:
      // Status and error stay as they were, since nothing is known about the result. The time
      // starts the five-minute wait that the next submission checks.
      r.jofotara_unknown_at = ctx.now;
      break;
    // A busy service, rate limiting and refused credentials say nothing about the document itself,
    // so its status stays, and so does a mark from an earlier unanswered attempt.
    default:
      break;
  }
  // For a document coming from issue_invoice this is the first time its number reaches storage, on
  // a refusal as well as on acceptance.
  if (auto w = save(env, r); !w) return w.error();
  // Every outcome needs an entry here, because at() throws for a missing key. A new outcome kind
  // must therefore be added to this table too.
  const std::map<outcome_kind, const char*> said{
      {outcome_kind::accepted, "قبلتها الفوترة الوطنية"},    {outcome_kind::rejected, "رفضتها الفوترة الوطنية"},
      {outcome_kind::unknown, "لم يصل رد الفوترة الوطنية"}, {outcome_kind::busy, "الفوترة الوطنية مشغولة"},
      {outcome_kind::rate_limited, "محاولات كثيرة على الفوترة الوطنية"},
      {outcome_kind::credentials_rejected, "رُفضت بيانات الربط"}};
  if (auto n = note(env, r.id, std::string("jofotara_") + outcome_name(answer.kind),
                    std::string(said.at(answer.kind)) + (detail.empty() ? "" : ": " + detail));
      !n)
    return n.error();
  // Both refreshes read stored rows, so they run after the save. An accepted credit note also
  // changes how much of its original counts as credited. The record is loaded again at the end
  // because the refreshes may have changed it behind r.
  if (accepted) {
    if (auto p = refresh_paid(ctx, r.id); !p) return p.error();
    if (is_credit_note(r) && r.original_invoice_id)
      if (auto w = db::invoices_repository(ctx.db).refresh_credited(ctx.company_id, *r.original_invoice_id, ctx.now); !w)
        return books::storage(w.error());
    return load_invoice(env, r.id);
  }
  // A service that names no waiting time gets the default of 60 seconds. The document's id and
  // reference go with the refusal so the client can open the numbered draft that remains.
  domain::refusal p = outcome_problem(answer.kind, detail, answer.retry_after_seconds > 0 ? answer.retry_after_seconds : 60);
  if (answer.kind == outcome_kind::rejected) p.with("reasons", answer.reasons);
  p.with("invoice_id", r.id);
  if (r.reference) p.with("invoice_reference", *r.reference);
  // The answer is a refusal, yet the number, the attempt and the history event have to survive it;
  // this mark asks for the writes to be kept.
  p.keep_writes = true;
  return p;
}

// Names all the lines at fault in one message, by their own line numbers, so the user can correct
// them in one go. It is asked only on the way to the tax system; a company without the link may
// issue lines at no charge.
std::optional<domain::refusal> zero_price_lines(const invoice_record& r) {
  std::vector<std::string> zero;
  for (const auto& l : r.lines)
    if (l.unit_price <= 0) zero.push_back(std::to_string(l.line_no));
  if (zero.empty()) return std::nullopt;
  std::string list;
  for (const auto& n : zero) list += (list.empty() ? "" : "، ") + n;
  domain::refusal p = zero.size() == 1
                        ? rule("zero_price", "سعر الوحدة في السطر " + list +
                                                 " صفر. نظام الفوترة لا يقبل سطراً بلا سعر — عدّل السعر ثم أرسل الفاتورة.")
                        : rule("zero_price", "سعر الوحدة في الأسطر " + list +
                                                 " صفر. نظام الفوترة لا يقبل سطراً بلا سعر — عدّل الأسعار ثم أرسل الفاتورة.");
  return p;
}

}  // namespace

namespace {

// What a credit note may still take off its original: the original's total less what its
// posted credit notes took.
outcome<std::int64_t> credit_left(sales_env& env, const invoice_record& original) {
  auto notes = db::invoices_repository(env.ctx.db).credit_notes_of(env.ctx.company_id, original.id);
  if (!notes) return books::storage(notes.error());
  std::int64_t taken = 0;
  for (const auto& n : *notes) taken += n.total;
  // Held at zero so that notes adding up to more than the original leave no room instead of a
  // negative amount. A total of 11,600 with notes of 4,000 and 5,000 leaves 2,600.
  return std::max<std::int64_t>(original.total - taken, 0);
}

// Per product: what the original moved out of stock less what posted credit notes brought back.
outcome<std::map<std::string, std::int64_t>> returnable_of(sales_env& env, const invoice_record& original) {
  std::map<std::string, std::int64_t> left;
  // An original that moved no stock has nothing to return. With the empty map check_credit finds
  // none of the products and refuses a restocking note.
  if (!original.stock_applied) return left;
  // Quantities are added up per product, since one product can stand on several lines. Lines of 3
  // and 2 units, with 1 unit already restocked, leave 4.
  for (const auto& l : original.lines)
    if (l.product_id) left[*l.product_id] += l.quantity;
  db::invoices_repository repo(env.ctx.db);
  auto notes = repo.credit_notes_of(env.ctx.company_id, original.id);
  if (!notes) return books::storage(notes.error());
  for (const auto& n : *notes) {
    // A note that only corrected the amount brought no goods back, so it doesn't reduce what may
    // still be returned. The result can fall below zero, and callers hold it at zero when they
    // show it.
    if (!n.restock) continue;
    auto lines = repo.lines_of(env.ctx.company_id, n.id);
    if (!lines) return books::storage(lines.error());
    for (const auto& l : *lines)
      if (l.product_id) left[*l.product_id] -= l.quantity;
  }
  return left;
}

// Used both when a credit note is created and when it is issued, because other notes may use up
// the room in between. The linked flag adds the demand that the tax system has accepted the
// original.
outcome<void> check_credit(sales_env& env, const invoice_record& cn, const invoice_record& original, bool linked) {
  if (!posted(original))
    return rule("ORIGINAL_NOT_POSTED", "الإشعار الدائن يُصدر على فاتورة صادرة فقط");
  if (linked && original.jofotara_status != "approved")
    return rule("ORIGINAL_NOT_ACCEPTED",
                "الفاتورة الأصلية " + ref_of(original) +
                    " لم تُقبل في نظام الفوترة الوطنية (JoFotara)، لذلك سيرفض النظام أي إشعار دائن إلكتروني عليها. "
                    "الخيارات: (1) أرسل الفاتورة الأصلية للفوترة الوطنية أولاً من صفحتها، ثم أصدر الإشعار الدائن؛ "
                    "(2) أو عالج الفرق بتسوية غير إلكترونية (قيد يدوي) بحسب توجيه محاسبك، دون إصدار إشعار دائن إلكتروني.");
  auto left = credit_left(env, original);
  if (!left) return left.error();
  // A note for exactly what is left passes, so an invoice can be credited in full. The refusal
  // carries both amounts for the client to show.
  if (cn.total > *left) {
    domain::refusal p = rule("CREDIT_EXCEEDS", "قيمة الإشعار أكبر من المتاح (" + domain::thousandths_text(*left) + ")");
    p.with("available", domain::thousandths_json(*left));
    p.with("required", domain::thousandths_json(cn.total));
    return p;
  }
  if (cn.restock) {
    auto returnable = returnable_of(env, original);
    if (!returnable) return returnable.error();
    std::map<std::string, std::int64_t> wanted;
    std::map<std::string, std::string> names;
    for (const auto& l : cn.lines)
      if (l.product_id) {
        // Added up over the whole note before comparing, so two lines that each fit can't pass
        // together. With 5 units left, lines of 3 and 3 ask for 6 and are refused.
        wanted[*l.product_id] += l.quantity;
        names[*l.product_id] = l.description;
      }
    for (const auto& [product, quantity] : wanted) {
      const auto it = returnable->find(product);
      if (it == returnable->end())
        return rule("PRODUCT_NOT_IN_ORIGINAL", "المنتج «" + names[product] + "» غير موجود في الفاتورة الأصلية");
      if (quantity > it->second)
        return rule("RETURN_EXCEEDS", "الكمية المرتجعة من «" + names[product] + "» (" + domain::thousandths_text(quantity) +
                                          ") أكبر من المتاح للإرجاع (" +
                                          domain::thousandths_text(std::max<std::int64_t>(it->second, 0)) + ")");
    }
  }
  return ok;
}

// Tells whether documents go through submit or are booked directly. Issuing asks for the current
// state each time, so a draft made before the link was set up is still sent.
outcome<bool> company_linked(sales_env& env) {
  auto creds = link_credentials_of(env.ctx, env.secrets);
  if (!creds) return creds.error();
  return creds->linked;
}

}  // namespace

// Everything that can refuse the document is checked before a number is taken. A document already
// issued is returned unchanged and reported as replayed, so a repeated call doesn't post it twice;
// a cancelled one is refused.
outcome<invoice_record> issue_invoice(sales_env& env, const std::string& id, const submit_request& req, bool* replayed) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  if (r->status == "cancelled") return rule("INVOICE_CANCELLED", "المستند ملغى ولا يُصدر.");
  if (r->status != "draft") {
    if (replayed) *replayed = true;
    return r;
  }
  if (auto p = company_incomplete(env.company)) return *p;
  auto linked = company_linked(env);
  if (!linked) return linked.error();
  if (*linked)
    if (auto p = zero_price_lines(*r)) return *p;
  if (is_credit_note(*r) && r->original_invoice_id) {
    auto original = load_invoice(env, *r->original_invoice_id);
    if (!original) return original.error();
    // The original is loaded fresh, as its status, its acceptance and the notes against it may
    // have changed since this draft was saved.
    if (auto c = check_credit(env, *r, *original, *linked); !c) return c.error();
  }
  // The period may have been closed after the draft was saved, so its date is checked again before
  // anything is posted.
  if (auto open = books::ensure_open(env.ctx, r->issue_date); !open) return open.error();
  // A draft whose submission failed already holds a number and keeps it. Taking another would
  // leave a gap in the sequence and show the tax system two numbers for one document.
  if (!r->number) {
    auto number = books::take_number(env.ctx, counter_of(*r), r->issue_date);
    if (!number) return number.error();
    r->number = number->sequence;
    r->reference = number->reference;
  }
  // submit does its own booking, saving and refreshing, so the steps below are only for a company
  // without the link.
  if (*linked) return submit(env, std::move(*r), req, replayed);
  if (auto b = book(env, *r); !b) return b.error();
  r->status = "issued";
  r->issued_at = env.ctx.now;
  // Saved before the refresh, because refresh_paid reads the status from storage and would still
  // find a draft there, leaving a cash sale unpaid.
  if (auto w = save(env, *r); !w) return w.error();
  if (auto n = note(env, r->id, "issued", "صدر " + ref_of(*r)); !n) return n.error();
  if (auto p = refresh_paid(env.ctx, r->id); !p) return p.error();
  // The original keeps its own credited figure, which is brought up to date now that this note
  // counts against it.
  if (is_credit_note(*r) && r->original_invoice_id)
    if (auto w = db::invoices_repository(env.ctx.db).refresh_credited(env.ctx.company_id, *r->original_invoice_id, env.ctx.now); !w)
      return books::storage(w.error());
  return load_invoice(env, r->id);
}

// Sorts out which path a resend takes: an approved document is simply returned, a draft with a
// number goes through issuing again, and one already in the books is only submitted. A draft
// without a number has not been issued yet and is refused.
outcome<invoice_record> resend_invoice(sales_env& env, const std::string& id, const submit_request& req, bool* replayed) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  auto linked = company_linked(env);
  if (!linked) return linked.error();
  if (!*linked) return rule("JOFOTARA_NOT_LINKED", "شركتك غير مربوطة بنظام الفوترة الوطني — لا يُرسل شيء.");
  if (r->status == "cancelled") return rule("INVOICE_CANCELLED", "المستند ملغى ولا يُرسل.");
  if (r->jofotara_status == "approved") {
    if (replayed) *replayed = true;
    return r;
  }
  if (r->status == "draft" && !r->number) return rule("NOT_ISSUED", "أصدر المستند أولاً — المسودة لا تُرسل قبل الإصدار.");
  // A numbered draft is what a failed submission leaves behind. Sending it must also book it, so
  // it goes through all the checks of issue_invoice.
  if (r->status == "draft") return issue_invoice(env, id, req, replayed);
  if (auto p = zero_price_lines(*r)) return *p;
  // The document is already posted, for instance issued before the company was linked, so submit
  // leaves the books alone and records only the answer.
  return submit(env, std::move(*r), req, replayed);
}

// Stores a draft first and then, when asked, issues it through the same path as a later issue. The
// body is a draft unless it says otherwise, the reverse of create_credit_note.
outcome<invoice_record> create_invoice(sales_env& env, const json& body) {
  if (auto p = company_incomplete(env.company)) return *p;
  http::field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  const auto given = f.id("id");
  const bool is_draft = f.boolean("is_draft").value_or(true);
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  db::invoices_repository repo(env.ctx.db);
  invoice_record r;
  // A client may choose the id itself, so that a retry after a lost answer meets the stored record
  // instead of creating a second invoice.
  if (given) {
    // The same id again with another document (a retried create after an answer that never
    // came, edited meanwhile): the form reads the stored invoice and goes on from it.
    auto existing = repo.find(env.ctx.company_id, *given, false);
    if (!existing) return books::storage(existing.error());
    if (*existing) return domain::idempotency_conflict();
    r.id = *given;
  } else {
    auto id = new_id();
    if (!id) return id.error();
    r.id = *id;
  }
  // The uuid is separate from the record id: it identifies the document to the tax system and in
  // the public share link.
  auto token = new_id();
  if (!token) return token.error();
  r.uuid = *token;
  r.company_id = env.ctx.company_id;
  r.issue_date = today(env);
  if (auto a = apply_fields(env, r, body, true); !a) return a.error();
  // Drafts are checked against the period lock as well, so one can't be saved with a date on which
  // it could not be issued.
  if (auto open = books::ensure_open(env.ctx, r.issue_date); !open) return open.error();
  r.created_at = r.updated_at = env.ctx.now;
  if (!env.who.user_id.empty()) r.created_by = env.who.user_id;
  if (auto w = repo.insert(r); !w) return books::storage(w.error());
  if (auto n = note(env, r.id, "created", r.type == "debit_note" ? "أُنشئ إشعار مدين" : "أُنشئت المسودة"); !n) return n.error();
  if (is_draft) return load_invoice(env, r.id);
  // The default request holds no request id and no retry consent; a document just created has no
  // earlier attempt to account for.
  return issue_invoice(env, r.id, submit_request{});
}

// A draft is overwritten in place. An issued invoice is taken out of the books with its old
// figures and booked again with the new ones, which needs the edit permission and no approval,
// credit note or larger receipts standing against it.
outcome<invoice_record> change_invoice(sales_env& env, const std::string& id, const json& body) {
  if (auto p = company_incomplete(env.company)) return *p;
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  if (r->status == "cancelled") return rule("INVOICE_CANCELLED", "ملغاة أو عليها إشعار دائن.");
  if (r->status == "draft") {
    if (is_credit_note(*r)) {
      // A credit note's lines follow its original; only its date and notes change here.
      http::field_reader f(body);
      // Fields that are not read here, such as lines or the customer, are ignored and not refused.
      // A date that is sent must be a valid one.
      if (f.has("issue_date"))
        if (auto d = f.date("issue_date", true)) r->issue_date = *d;
      if (f.has("notes")) r->notes = f.text("notes", 2000);
      if (!f.ok()) return domain::invalid_fields(f.take_errors());
    } else if (auto a = apply_fields(env, *r, body, false); !a) {
      return a.error();
    }
    if (auto open = books::ensure_open(env.ctx, r->issue_date); !open) return open.error();
    if (auto w = save(env, *r); !w) return w.error();
    if (auto n = note(env, r->id, "edited", "عُدّلت المسودة"); !n) return n.error();
    return load_invoice(env, id);
  }
  // An issued invoice: its entry is reversed and posted again with the new figures.
  if (!env.who.can("invoices.edit")) return domain::forbidden("التعديل لمالك الحساب أو مديره فقط.");
  // An approved invoice exists at the tax authority with these figures, so changing it here would
  // leave the two sides different; it can only be corrected by a credit note.
  if (r->jofotara_status == "approved")
    return rule("INVOICE_ACCEPTED", "قبلتها الفوترة الإلكترونية؛ التصحيح يكون بإشعار دائن مرتبط بها.");
  if (is_credit_note(*r)) return rule("CREDIT_NOTE_POSTED", "الإشعار الدائن الصادر لا يُعدَّل — ألغه وأصدر غيره.");
  // Credit notes refer to the lines and amounts as they stand, so those lines must not change
  // beneath them.
  if (r->credited > 0) return rule("INVOICE_CREDITED", "ملغاة أو عليها إشعار دائن.");
  // The old record stays untouched, because the money check and unbook below need the figures,
  // account and date that were actually posted.
  invoice_record next = *r;
  if (auto a = apply_fields(env, next, body, false); !a) return a.error();
  auto receipts = db::receipts_repository(env.ctx.db).for_invoice(env.ctx.company_id, id);
  if (!receipts) return books::storage(receipts.error());
  std::int64_t received = 0;
  for (const auto& x : *receipts)
    if (x.status == "active") received += x.amount;
  // The new total has to cover what was already received. With active receipts of 5,000 a new
  // total of 4,500 is refused, while exactly 5,000 passes.
  if (next.total < received)
    return rule("INVOICE_BELOW_PAID", "المقبوض (" + domain::thousandths_text(received) +
                                          ") أكبر من إجمالي الفاتورة الجديد (" + domain::thousandths_text(next.total) +
                                          ") — استعمل إشعاراً دائناً لتخفيضها.");
  // Money a cash sale took in that the new figures give back leaves its cash box.
  if (r->payment_type != "credit" && r->cash_account_id) {
    // With the same payment type and account only the difference goes back: 10,000 changed to
    // 7,000 gives 3,000. If the type or the account changes, the whole 10,000 leaves the old box.
    // A higher total gives a negative figure and needs no check.
    const std::int64_t back =
        r->total - (next.payment_type == r->payment_type && next.cash_account_id == r->cash_account_id ? next.total : 0);
    if (back > 0) {
      auto t = db::treasury_repository(env.ctx.db).find(env.ctx.company_id, *r->cash_account_id);
      if (!t) return books::storage(t.error());
      if (*t)
        if (auto g = books::guard_money_out(env.ctx, **t, back, env.confirm_negative); !g) return g.error();
    }
  }
  // The old posting is reversed before the new one is made, so the goods are back in stock when
  // the new quantities are taken out.
  if (auto u = unbook(env, *r, r->issue_date, "invoice_edit"); !u) return u.error();
  // unbook cleared the flag only on the old record; the copy still carries it. book sets it again
  // if the new lines move stock.
  next.stock_applied = false;
  next.status = r->status;
  if (auto b = book(env, next); !b) return b.error();
  next.status = r->status;
  if (auto w = save(env, next); !w) return w.error();
  // The payment type or the total may have changed, and with them the amount a cash sale counts as
  // paid.
  if (auto p = refresh_paid(env.ctx, id); !p) return p.error();
  if (auto n = note(env, id, "edited", "عُدّلت الفاتورة: عُكس القيد القديم وسُجّل قيد جديد بالقيم الجديدة"); !n)
    return n.error();
  return load_invoice(env, id);
}

// Only records that the customer has received the document and touches no books. A second call
// writes nothing, so the first sending time stays.
outcome<invoice_record> mark_sent(sales_env& env, const std::string& id) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  if (!posted(*r)) return rule("NOT_ISSUED", "أصدر الفاتورة أولاً.");
  if (r->status == "issued") {
    r->status = "sent";
    r->sent_at = env.ctx.now;
    if (auto w = save(env, *r); !w) return w.error();
    if (auto n = note(env, id, "sent", "سُجّل أنها أُرسلت للعميل"); !n) return n.error();
  }
  return load_invoice(env, id);
}

// The record and its number stay, with the reason; only the effects are undone. Cancelling a
// cancelled document returns it as it is, so a repeated call reverses nothing twice.
outcome<invoice_record> cancel_invoice(sales_env& env, const std::string& id, const std::string& reason) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  if (r->status == "cancelled") return r;
  if (r->status == "draft") {
    // A draft has no entries or stock to undo. One that already holds a number needs the delete
    // permission, because cancelling uses up that number.
    if (r->number && !env.who.can("invoices.delete")) return domain::forbidden();
  } else {
    if (!env.who.can("invoices.edit")) return domain::forbidden("الإلغاء لمالك الحساب أو مديره فقط.");
    if (r->jofotara_status == "approved")
      return rule("INVOICE_ACCEPTED", "قبلتها الفوترة الإلكترونية؛ التصحيح يكون بإشعار دائن مرتبط بها.");
    if (r->credited > 0) return rule("INVOICE_CREDITED", "على الفاتورة إشعار دائن — لا تُلغى.");
    auto receipts = db::receipts_repository(env.ctx.db).for_invoice(env.ctx.company_id, id);
    if (!receipts) return books::storage(receipts.error());
    // Receipts have entries of their own that this cancellation doesn't reverse, so an active one
    // must be cancelled first or its money would point at a dead invoice.
    for (const auto& x : *receipts)
      if (x.status == "active")
        return rule("INVOICE_HAS_RECEIPTS", "على الفاتورة سندات قبض — ألغِ السندات أولاً ثم ألغِ الفاتورة.");
    // Cancelling a cash or bank sale gives the customer's money back, so the whole total must be
    // able to leave the account. Credit notes are left out, as cancelling one brings the money
    // back in.
    if (r->payment_type != "credit" && r->cash_account_id && !is_credit_note(*r)) {
      auto t = db::treasury_repository(env.ctx.db).find(env.ctx.company_id, *r->cash_account_id);
      if (!t) return books::storage(t.error());
      if (*t)
        if (auto g = books::guard_money_out(env.ctx, **t, r->total, env.confirm_negative); !g) return g.error();
    }
    // Dated today and not on the issue date, so the period in which the document was issued keeps
    // its figures. The type of the reversal tells invoices and credit notes apart, and
    // invoice_json looks for these names in the journal.
    if (auto u = unbook(env, *r, today(env), is_credit_note(*r) ? "credit_note_cancellation" : "invoice_cancellation"); !u)
      return u.error();
  }
  r->status = "cancelled";
  r->cancelled_at = env.ctx.now;
  r->cancel_reason = reason;
  if (auto w = save(env, *r); !w) return w.error();
  if (auto n = note(env, id, "cancelled", "أُلغيت: " + reason); !n) return n.error();
  // Now that the stored status is cancelled, a cash sale no longer counts as paid by its own
  // total.
  if (auto p = refresh_paid(env.ctx, id); !p) return p.error();
  // Cancelling a credit note gives its amount back to the original, whose credited figure is
  // worked out again.
  if (is_credit_note(*r) && r->original_invoice_id)
    if (auto w = db::invoices_repository(env.ctx.db).refresh_credited(env.ctx.company_id, *r->original_invoice_id, env.ctx.now); !w)
      return books::storage(w.error());
  return load_invoice(env, id);
}

outcome<void> delete_invoice(sales_env& env, const std::string& id) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  // Removing a numbered document would leave an unexplained gap in the sequence, so those are
  // cancelled and keep their row.
  if (r->status != "draft" || r->number)
    return rule("NOT_A_DRAFT", "تُحذف المسودات غير المرقّمة فقط — المستند المرقّم يُلغى ولا يُحذف.");
  if (r->paid > 0) return rule("INVOICE_HAS_RECEIPTS", "على المسودة مبالغ مقبوضة — لا تُحذف.");
  if (auto w = db::invoices_repository(env.ctx.db).remove(env.ctx.company_id, id); !w) return books::storage(w.error());
  return ok;
}

// Tells the credit note form what is still open on an invoice: per line what earlier notes took,
// per product what can go back into stock, and for the whole document the amount left. The same
// helpers as in check_credit are used, so the form and the check agree.
outcome<json> credit_room(sales_env& env, const std::string& id) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  if (is_credit_note(*r)) return rule("ON_CREDIT_NOTE", "لا يُصدر إشعار دائن على إشعار دائن");
  auto left = credit_left(env, *r);
  if (!left) return left.error();
  auto returnable = returnable_of(env, *r);
  if (!returnable) return returnable.error();
  auto credited = db::invoices_repository(env.ctx.db).credited_lines(env.ctx.company_id, id);
  if (!credited) return books::storage(credited.error());
  std::map<std::string, db::credited_line> by_line;
  for (const auto& c : *credited) by_line[c.original_item_id] = c;
  json lines = json::array();
  for (const auto& l : r->lines) {
    const auto it = by_line.find(l.id);
    // A line that no note has touched has no entry in the map and gets a default one that carries
    // only its id.
    const db::credited_line c = it == by_line.end() ? db::credited_line{l.id} : it->second;
    lines.push_back({{"original_item_id", l.id},
                     {"product_id", l.product_id ? json(*l.product_id) : json(nullptr)},
                     {"description", l.description},
                     {"quantity", domain::thousandths_json(l.quantity)},
                     {"unit_price", domain::thousandths_json(l.unit_price)},
                     {"tax_rate", l.tax_rate},
                     {"discount_amount", domain::thousandths_json(l.discount_amount)},
                     {"credited_quantity", domain::thousandths_json(c.quantity)},
                     {"credited_discount", domain::thousandths_json(c.discount)},
                     {"credited_net", domain::thousandths_json(c.net)},
                     {"credited_tax", domain::thousandths_json(c.tax)},
                     {"remaining_quantity", domain::thousandths_json(std::max<std::int64_t>(l.quantity - c.quantity, 0))}});
  }
  json products = json::array();
  // These quantities are per product over all lines and count only notes that restocked, so they
  // can differ from the remaining quantities of the single lines.
  for (const auto& [product, quantity] : *returnable)
    products.push_back({{"product_id", product}, {"quantity", domain::thousandths_json(std::max<std::int64_t>(quantity, 0))}});
  // The credited amount is the total less the room left: 11,600 with 2,600 left shows 9,000. A
  // document that isn't posted shows a remaining amount of 0, as no credit note can be issued on
  // it.
  return json{{"invoice_id", r->id},
              {"total", domain::thousandths_json(r->total)},
              {"credited", domain::thousandths_json(r->total - *left)},
              {"remaining", domain::thousandths_json(posted(*r) ? *left : 0)},
              {"returnable", std::move(products)},
              {"original_stock_applies", r->stock_applied},
              {"original_warehouse_id", r->warehouse_id ? json(*r->warehouse_id) : json(nullptr)},
              {"lines", std::move(lines)}};
}

// Builds the note from the original invoice, checks it against what earlier notes left and stores
// it, then issues it unless a draft was asked for. Customer, payment type, account and warehouse
// come from the original and can't be chosen by the body.
outcome<invoice_record> create_credit_note(sales_env& env, const std::string& original_id, const json& body) {
  if (auto p = company_incomplete(env.company)) return *p;
  auto original = load_invoice(env, original_id);
  if (!original) return original.error();
  if (is_credit_note(*original)) return rule("ON_CREDIT_NOTE", "لا يُصدر إشعار دائن على إشعار دائن");
  if (!posted(*original)) return rule("ORIGINAL_NOT_POSTED", "الإشعار الدائن يُصدر على فاتورة صادرة فقط");
  http::field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  const auto given = f.id("id");
  // Unlike an invoice, a credit note is issued at once unless the body asks for a draft.
  const bool is_draft = f.boolean("is_draft").value_or(false);
  const std::string date = f.date("issue_date").value_or(today(env));
  const auto notes = f.text("notes", 2000);
  const bool restock = f.boolean("restock_items").value_or(false);
  // An explicit null is accepted as no discount; anything else is refused, because the discounts
  // of the original are given back in proportion, line by line.
  if (f.has("invoice_discount") && !f.raw("invoice_discount")->is_null())
    f.fail("invoice_discount", "لا خصم على الإشعار الدائن — تُخصم خصومات البنود بنسبتها");
  domain::field_errors errors = f.take_errors();
  auto sent = read_lines(f.raw("lines"), errors);
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  // Each line answers to a line of the original, within what earlier notes left of it.
  auto credited = db::invoices_repository(env.ctx.db).credited_lines(env.ctx.company_id, original_id);
  if (!credited) return books::storage(credited.error());
  std::map<std::string, db::credited_line> before;
  for (const auto& c : *credited) before[c.original_item_id] = c;
  std::map<std::string, const db::document_line_record*> originals;
  // The map points into the lines of the original, so that record has to stay alive and its lines
  // unchanged until the note is built.
  for (const auto& l : original->lines) originals[l.id] = &l;
  std::map<std::string, std::int64_t> asked;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    auto& l = sent[i];
    const std::string prefix = "lines[" + std::to_string(i) + "].";
    // A line that names no original line is left as sent. It is still bound by the amount left on
    // the invoice and, when restocking, by the products that can be returned.
    if (!l.original_item_id) continue;
    const auto it = originals.find(*l.original_item_id);
    if (it == originals.end()) {
      errors.push_back({prefix + "original_item_id", "البند ليس من الفاتورة الأصلية"});
      continue;
    }
    const auto& o = *it->second;
    // Product, rate and tax category are taken from the original over whatever was sent, so tax is
    // given back at the rate it was charged. The unit is filled in only when it is missing.
    l.product_id = o.product_id;
    l.tax_rate = o.tax_rate;
    l.tax_category = o.tax_category;
    if (!l.unit) l.unit = o.unit;
    // Added up over the note, since two lines may name the same original line. With 5 sold and 1
    // credited, 4 are left: a first line of 3 passes, a second of 3 brings the sum to 6 and is
    // refused.
    asked[o.id] += l.quantity;
    const std::int64_t left = o.quantity - before[o.id].quantity;
    if (asked[o.id] > left)
      errors.push_back({prefix + "quantity", "الكمية أكبر من المتبقي في الفاتورة الأصلية (" + domain::thousandths_text(std::max<std::int64_t>(left, 0)) + ")"});
  }
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  // The sent lines are passed without being moved from, because the loop below reads them again
  // and matches them by position with the priced ones.
  auto priced = price_lines(env.ctx, env.company, sent, std::nullopt);
  if (!priced) return priced.error();
  // A line at the original's price takes its cumulative share of the original line (net,
  // tax and discount) less what earlier notes took, so notes that together return the whole
  // line credit it to the fils.
  std::map<std::string, std::int64_t> taken;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    auto& rec = priced->lines[i];
    if (!sent[i].original_item_id) continue;
    const auto& o = *originals[*sent[i].original_item_id];
    // A line credited at another price is a correction of the price, not a return of part of the
    // sale, so it keeps the figures price_lines gave it.
    if (rec.unit_price != o.unit_price) continue;
    // What came back before is the quantity of earlier notes plus the earlier lines of this one,
    // so the split goes on from the right point when an original line appears twice.
    const std::int64_t already = before[o.id].quantity + taken[o.id];
    taken[o.id] += rec.quantity;
    // With 3 units sold for 10,000 net and returned one at a time, the cumulative shares are
    // 3,333, 6,667 and 10,000. The notes take 3,333, 3,334 and 3,333, which add up to the sale;
    // rounding each third by itself would lose a fil.
    const auto part = proportional_refund(o.quantity, o.line_total, o.tax_amount, o.discount_amount, rec.quantity, already);
    rec.line_total = part.net;
    rec.tax_amount = part.tax;
    rec.discount_amount = part.discount;
    rec.own_discount = part.discount;
    // The discount given back already holds both the line's own discount and its share of the
    // document discount. It is stored as one fixed amount, and the gross is rebuilt from net and
    // discount so that the line still adds up.
    rec.invoice_share = 0;
    rec.gross = part.net + part.discount;
    rec.discount_type = part.discount > 0 ? std::optional<std::string>("amount") : std::nullopt;
    rec.discount_value = part.discount > 0 ? std::optional<std::int64_t>(part.discount) : std::nullopt;
  }
  invoice_record cn;
  db::invoices_repository repo(env.ctx.db);
  if (given) {
    auto existing = repo.find(env.ctx.company_id, *given, false);
    if (!existing) return books::storage(existing.error());
    if (*existing) return domain::idempotency_conflict();
    cn.id = *given;
  } else {
    auto id = new_id();
    if (!id) return id.error();
    cn.id = *id;
  }
  auto token = new_id();
  if (!token) return token.error();
  cn.uuid = *token;
  cn.company_id = env.ctx.company_id;
  cn.type = "credit_note";
  cn.issue_date = date;
  cn.customer_id = original->customer_id;
  cn.customer_name = original->customer_name;
  // The money goes back the way it came: a credit sale lowers the customer's account, a cash or
  // bank sale pays out of the same treasury account.
  cn.payment_type = original->payment_type;
  cn.cash_account_id = original->cash_account_id;
  cn.locale = original->locale;
  cn.notes = notes;
  cn.restock = restock;
  cn.warehouse_id = original->warehouse_id;
  cn.original_invoice_id = original->id;
  cn.original_reference = original->reference;
  // The identifier the tax system returned is preferred; an original without one is named by its
  // own uuid.
  cn.original_uuid = original->jofotara_uuid ? original->jofotara_uuid : std::optional<std::string>(original->uuid);
  cn.lines = std::move(priced->lines);
  // The totals are added up from the lines and not taken from the pricing result, because the
  // proportional split above has replaced some of the line figures.
  for (auto& l : cn.lines) {
    l.document_id = cn.id;
    cn.gross += l.gross;
    cn.line_discount += l.discount_amount;
    cn.subtotal += l.line_total;
    cn.tax += l.tax_amount;
  }
  cn.total = cn.subtotal + cn.tax;
  // Goods that never left stock can't come back to it, so such a note may only correct the amount.
  if (restock && !original->stock_applied)
    return rule("ORIGINAL_WITHOUT_STOCK",
                "الفاتورة الأصلية لم تُخصم من المخزون (صدرت قبل تفعيل المستودعات)، لذلك لا تُعاد كميات — الإشعار تعديل مبلغ فقط.");
  auto linked = company_linked(env);
  if (!linked) return linked.error();
  // The room and the returns are checked now and again when it is issued.
  {
    // A draft may be prepared while the original still waits for acceptance; issue_invoice applies
    // that condition later.
    const bool check_linked = *linked && !is_draft;
    if (auto c = check_credit(env, cn, *original, check_linked); !c) return c.error();
  }
  if (auto open = books::ensure_open(env.ctx, cn.issue_date); !open) return open.error();
  cn.created_at = cn.updated_at = env.ctx.now;
  if (!env.who.user_id.empty()) cn.created_by = env.who.user_id;
  if (auto w = repo.insert(cn); !w) return books::storage(w.error());
  if (auto n = note(env, cn.id, "created", "إشعار دائن على " + ref_of(*original)); !n) return n.error();
  // The event is written on both documents, so the history of the original shows the note as well.
  if (auto n = note(env, original->id, "credit_note", "أُنشئ عليها إشعار دائن"); !n) return n.error();
  if (is_draft) return load_invoice(env, cn.id);
  // Only the request id is passed on from the body. A note created just now has no unanswered
  // attempt, so the retry fields have no use here.
  auto req = read_submit_request(body.contains("request_id") ? json{{"request_id", body["request_id"]}} : json(nullptr));
  if (!req) return req.error();
  return issue_invoice(env, cn.id, *req);
}

// Ties a credit note to an original after it was made, for example one that came without a link.
// An approved note is refused, because the tax system already holds it with the reference it was
// sent with.
outcome<invoice_record> link_original(sales_env& env, const std::string& id, const std::string& original_id) {
  auto cn = load_invoice(env, id);
  if (!cn) return cn.error();
  if (!is_credit_note(*cn)) return rule("NOT_A_CREDIT_NOTE", "يُربط الإشعار الدائن فقط بفاتورة أصلية.");
  if (cn->status == "cancelled") return rule("INVOICE_CANCELLED", "الإشعار ملغى.");
  if (cn->jofotara_status == "approved") return rule("INVOICE_ACCEPTED", "قبلت الفوترة الوطنية الإشعار — لا يُعاد ربطه.");
  auto original = load_invoice(env, original_id);
  if (!original) {
    // The id came in as a form field, so an unknown invoice is an error on that field and not a
    // missing page; other failures pass through.
    if (original.error().is(domain::refusal_kind::not_found))
      return domain::invalid_fields({{"original_invoice_id", "الفاتورة غير موجودة"}});
    return original.error();
  }
  // Only a posted standard invoice can be an original, so debit notes and other credit notes are
  // refused here.
  if (original->type != "standard" || !posted(*original))
    return domain::invalid_fields({{"original_invoice_id", "اختر فاتورة مبيعات صادرة"}});
  if (original->customer_id != cn->customer_id)
    return domain::invalid_fields({{"original_invoice_id", "اختر فاتورة للعميل نفسه"}});
  // Kept from before the change, because the invoice that loses the note needs its credited figure
  // worked out again as well.
  const std::optional<std::string> previous = cn->original_invoice_id;
  cn->original_invoice_id = original->id;
  cn->original_reference = original->reference;
  cn->original_uuid = original->jofotara_uuid ? original->jofotara_uuid : std::optional<std::string>(original->uuid);
  // A posted note already counts in the books, so its total must fit the new original now. A draft
  // is checked when it is issued.
  if (posted(*cn)) {
    auto left = credit_left(env, *original);
    if (!left) return left.error();
    if (cn->total > *left)
      return rule("CREDIT_EXCEEDS", "قيمة الإشعار أكبر من المتاح (" + domain::thousandths_text(*left) + ")");
  }
  if (auto w = save(env, *cn); !w) return w.error();
  db::invoices_repository repo(env.ctx.db);
  // Runs over the old and the new original and skips an absent one. If both are the same invoice
  // it is simply worked out twice, with the same result.
  for (const auto& o : {previous, cn->original_invoice_id})
    if (o)
      if (auto w = repo.refresh_credited(env.ctx.company_id, *o, env.ctx.now); !w) return books::storage(w.error());
  if (auto n = note(env, id, "linked", "رُبط بالفاتورة " + ref_of(*original)); !n) return n.error();
  return load_invoice(env, id);
}

// Credits an invoice that was issued in another system, so there is no stored original to read or
// check against. Its reference and uuid come from the body, the note is priced from its own items,
// and it is then sent at once. The company must be linked, because sending is the purpose of this
// path.
outcome<json> outside_credit_note(sales_env& env, const json& body) {
  if (auto p = company_incomplete(env.company)) return *p;
  auto linked = company_linked(env);
  if (!linked) return linked.error();
  if (!*linked) return rule("JOFOTARA_NOT_LINKED", "شركتك غير مربوطة بنظام الفوترة الوطني — لا يُرسل شيء.");
  http::field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  const auto request = f.id("client_request_id", true);
  auto original_ref = f.text("original_invoice_reference", 100);
  // The message is added only if the reader hasn't already failed this field, so a user sees one
  // error for it.
  if (!original_ref && !f.failed("original_invoice_reference"))
    f.fail("original_invoice_reference", "أدخل رقم الفاتورة الأصلية كما ظهر في الفوترة الوطنية تماماً (بدون مسافات).");
  if (original_ref && original_ref->find_first_of(" \t\r\n") != std::string::npos)
    f.fail("original_invoice_reference", "أدخل رقم الفاتورة الأصلية كما ظهر في الفوترة الوطنية تماماً (بدون مسافات).");
  const json* uuid_raw = f.raw("original_invoice_uuid");
  std::optional<std::string> original_uuid;
  // The nil UUID has the right shape and would pass the first test, so it is excluded separately.
  // The value is trimmed and stored in lower case.
  if (uuid_raw && uuid_raw->is_string() && http::looks_like_uuid(text::trim(uuid_raw->get_ref<const std::string&>())) &&
      text::trim(uuid_raw->get_ref<const std::string&>()) != "00000000-0000-0000-0000-000000000000")
    original_uuid = text::lower_ascii(text::trim(uuid_raw->get_ref<const std::string&>()));
  else
    f.fail("original_invoice_uuid",
           "أدخل معرّف الفاتورة الأصلية (UUID) كما ظهر في الفوترة الوطنية — 36 خانة بالشكل xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.");
  const auto original_total = f.thousandths("original_invoice_total", false, 0, domain::max_thousandths);
  const bool post_to_books = f.boolean("post_to_books").value_or(true);
  const auto no_post_reason = f.text("no_post_reason", 500);
  // Keeping a document out of the books has to be explained in at least five characters; the
  // reason is stored on the note.
  if (!post_to_books && (!no_post_reason || text::utf8_length(*no_post_reason) < 5))
    f.fail("no_post_reason", "سبب عدم التسجيل في القيود (5 أحرف على الأقل)");
  const std::string kind = f.one_of("credit_note_type", {"invoice", "pos"}).value_or("invoice");
  const std::string mode = f.one_of("ref_mode", {"auto", "manual"}).value_or("auto");
  std::optional<std::string> manual_ref;
  if (mode == "manual") {
    manual_ref = f.text("credit_note_reference", 60);
    // A reference chosen by the user must be present and free of blanks, as it is sent as the
    // note's identifier without further change.
    if ((!manual_ref || manual_ref->find_first_of(" \t\r\n") != std::string::npos) && !f.failed("credit_note_reference"))
      f.fail("credit_note_reference", "رقم الإشعار");
  }
  const std::string date = f.date("issue_date").value_or(today(env));
  const auto customer_id = f.id("customer_id");
  const auto customer_name = f.text("customer_name", 200);
  const auto customer_tax = f.text("customer_tax_number", 20);
  // Either a customer of this company or just a name is enough. Which of the two was given decides
  // below how the money is returned.
  if (!customer_id && !customer_name && !f.failed("customer_id")) f.fail("customer_id", "العميل");
  if (!f.ok()) return domain::invalid_fields(f.take_errors());

  db::invoices_repository repo(env.ctx.db);
  // The client's request id names the credit note: a request seen again is answered as before.
  auto existing = repo.find(env.ctx.company_id, *request, true);
  if (!existing) return books::storage(existing.error());
  const auto answer = [&](const invoice_record& r, bool replayed) {
    return json{{"id", r.id},
                {"reference", r.reference ? json(*r.reference) : json(nullptr)},
                {"jofotara_status", r.jofotara_status},
                {"replayed", replayed},
                {"qr_code_url", r.jofotara_qr ? json(*r.jofotara_qr) : json(nullptr)}};
  };
  // The outcome of the first request is given again without sending: the note if it was approved,
  // otherwise the refusal rebuilt from the stored attempt. An id that belongs to a record without
  // an attempt is a conflict.
  if (*existing) {
    auto prior = db::jofotara_repository(env.ctx.db).submission(env.ctx.company_id, *request);
    if (!prior) return books::storage(prior.error());
    if ((*existing)->jofotara_status == "approved") return answer(**existing, true);
    if (*prior) return outcome_problem(outcome_of((*prior)->outcome).value_or(outcome_kind::unknown), (*prior)->detail.value_or(""), 60);
    return domain::idempotency_conflict();
  }

  // Items with a description, a positive quantity and a price.
  domain::field_errors errors;
  json items = json::array();
  if (const json* raw = f.raw("items"); raw && raw->is_array())
    for (const auto& item : *raw) {
      json line = item;
      // An item without a rate gets 16 percent when the company is registered for sales tax and 0
      // when it isn't. The item is copied first, so the body stays unchanged.
      if (line.is_object() && !line.contains("tax_rate")) line["tax_rate"] = env.company.is_sales_tax_registered ? 16 : 0;
      items.push_back(std::move(line));
    }
  auto sent = read_lines(&items, errors);
  // An empty or missing list gives one clear error on the list itself, in place of whatever the
  // line reader reported.
  if (items.empty()) errors = {{"items", "بند واحد على الأقل"}};
  for (auto& e : errors)
    if (e.path.rfind("lines", 0) == 0) e.path = "items" + e.path.substr(5);
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  auto priced = price_lines(env.ctx, env.company, sent, std::nullopt);
  if (!priced) {
    domain::refusal p = priced.error();
    // Pricing refuses with the same kind of paths, so they are renamed here too before the refusal
    // goes out.
    for (auto& e : p.fields)
      if (e.path.rfind("lines", 0) == 0) e.path = "items" + e.path.substr(5);
    return p;
  }
  invoice_record cn;
  cn.id = *request;
  auto token = new_id();
  if (!token) return token.error();
  cn.uuid = *token;
  cn.company_id = env.ctx.company_id;
  cn.type = "credit_note";
  cn.issue_date = date;
  if (customer_id) {
    auto c = db::parties_repository(env.ctx.db).find_customer(env.ctx.company_id, *customer_id);
    if (!c) return books::storage(c.error());
    if (!*c) return domain::invalid_fields({{"customer_id", "العميل غير موجود"}});
    cn.customer_id = *customer_id;
    cn.customer_name = (*c)->name;
    // A known customer has an account, so the refund is booked there and no cash leaves the box.
    cn.payment_type = "credit";
  } else {
    // A customer named on the document only: the refund is paid from the main cash box.
    cn.customer_name = customer_name;
    cn.customer_tax_number = customer_tax;
    cn.payment_type = "cash";
    auto box = db::treasury_repository(env.ctx.db).default_of(env.ctx.company_id, "cash");
    if (!box) return books::storage(box.error());
    if (!*box) return rule("NO_CASH_BOX", "لا صندوق نقدي افتراضي لردّ المبلغ.");
    cn.cash_account_id = (*box)->id;
  }
  cn.original_reference = original_ref;
  cn.original_uuid = original_uuid;
  cn.original_total = original_total;
  cn.original_kind = kind;
  // book reads this flag and leaves out the journal entry when it is off; the note is still
  // numbered and sent.
  cn.post_to_books = post_to_books;
  if (!post_to_books) cn.not_posted_reason = no_post_reason;
  cn.lines = std::move(priced->lines);
  for (auto& l : cn.lines) {
    l.document_id = cn.id;
    cn.gross += l.gross;
    cn.subtotal += l.line_total;
    cn.tax += l.tax_amount;
  }
  cn.total = cn.subtotal + cn.tax;
  // The total typed in by the user is the only limit there is, since earlier notes on an outside
  // invoice aren't known here. When it is left out, nothing is compared.
  if (original_total && cn.total > *original_total)
    return rule("CREDIT_EXCEEDS", "قيمة الإشعار أكبر من المتاح (" + domain::thousandths_text(*original_total) + ")");
  if (auto open = books::ensure_open(env.ctx, cn.issue_date); !open) return open.error();
  // A manual reference leaves the sequence number empty, so the company's own counter doesn't
  // advance for it.
  if (manual_ref) {
    cn.reference = *manual_ref;
  } else {
    auto number = books::take_number(env.ctx, "credit_note", cn.issue_date);
    if (!number) return number.error();
    cn.number = number->sequence;
    cn.reference = number->reference;
  }
  cn.created_at = cn.updated_at = env.ctx.now;
  if (!env.who.user_id.empty()) cn.created_by = env.who.user_id;
  // The row must exist before submit, which updates it and writes its attempt. If the note is
  // turned down, it stays as a draft under its reference.
  if (auto w = repo.insert(cn); !w) return books::storage(w.error());
  if (auto n = note(env, cn.id, "created", "إشعار دائن على فاتورة من خارج النظام " + *original_ref); !n) return n.error();
  submit_request req;
  // The same id names the record and the submission, which is what lets a repeated request find
  // its attempt above.
  req.request_id = *request;
  auto done = submit(env, std::move(cn), req, nullptr);
  if (!done) return done.error();
  return answer(*done, false);
}

// Turns the lines of a quote into a draft invoice. It writes them as a request body and runs them
// through apply_fields, so the draft is validated and priced exactly like one typed into the form,
// instead of trusting the figures of the quote.
outcome<invoice_record> draft_from_lines(sales_env& env, const std::string& id, const std::string& customer_id,
                                         std::vector<db::document_line_record> lines,
                                         const std::optional<std::string>& discount_type,
                                         const std::optional<std::int64_t>& discount_value,
                                         const std::optional<std::string>& notes, const std::string& quote_id) {
  if (auto p = company_incomplete(env.company)) return *p;
  db::invoices_repository repo(env.ctx.db);
  auto existing = repo.find(env.ctx.company_id, id, false);
  if (!existing) return books::storage(existing.error());
  // The caller gives the id, so repeating the conversion under the same id meets the first invoice
  // and doesn't create another.
  if (*existing) return domain::idempotency_conflict();
  // Always a credit sale, so the customer must exist and the due date follows from that customer's
  // payment terms.
  json body{{"customer_id", customer_id}, {"payment_type", "credit"}, {"issue_date", today(env)}};
  if (notes) body["notes"] = *notes;
  // Stored amounts are whole thousandths, while a body carries decimals, so each value is
  // converted before it is read back by the same reader as a form.
  body["invoice_discount"] = discount_type && discount_value ? json{{"type", *discount_type}, {"value", domain::thousandths_json(*discount_value)}}
                                                           : json(nullptr);
  json sent = json::array();
  for (const auto& l : lines) {
    json line{{"description", l.description},
              {"quantity", domain::thousandths_json(l.quantity)},
              {"unit_price", domain::thousandths_json(l.unit_price)},
              {"tax_rate", l.tax_rate}};
    if (l.product_id) line["product_id"] = *l.product_id;
    if (l.tax_category) line["tax_category"] = *l.tax_category;
    if (l.unit) line["unit"] = *l.unit;
    if (l.discount_type && l.discount_value)
      line["discount"] = {{"type", *l.discount_type}, {"value", domain::thousandths_json(*l.discount_value)}};
    sent.push_back(std::move(line));
  }
  body["lines"] = std::move(sent);
  invoice_record r;
  r.id = id;
  auto token = new_id();
  if (!token) return token.error();
  r.uuid = *token;
  r.company_id = env.ctx.company_id;
  r.issue_date = today(env);
  // Keeps the link back to the quote; the rest of the code shown here only hands it out in the
  // JSON.
  r.quote_id = quote_id;
  if (auto a = apply_fields(env, r, body, true); !a) return a.error();
  r.created_at = r.updated_at = env.ctx.now;
  if (!env.who.user_id.empty()) r.created_by = env.who.user_id;
  if (auto w = repo.insert(r); !w) return books::storage(w.error());
  if (auto n = note(env, r.id, "created", "أُنشئت من عرض سعر"); !n) return n.error();
  return load_invoice(env, r.id);
}

namespace {

json opt(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }
json opt_time(const std::optional<std::int64_t>& v) { return v ? json(iso_utc(*v)) : json(nullptr); }
json money(std::int64_t v) { return domain::thousandths_json(v); }

// What a client may offer for a document. The conditions repeat those in change_invoice,
// cancel_invoice and delete_invoice, which check them again, so a change to one belongs in the
// other.
struct flags {
  bool can_edit = false, can_cancel = false, can_credit_note = false, can_delete = false;
};

flags flags_of(const sales_env& env, const invoice_record& r) {
  flags f;
  const bool accepted = r.jofotara_status == "approved";
  // A draft without a number can be deleted and one with a number can only be cancelled, so the
  // two flags exclude each other. A cancelled document matches neither branch and keeps all four
  // off.
  if (r.status == "draft") {
    f.can_edit = env.who.can("invoices.create");
    f.can_delete = !r.number && r.paid == 0 && env.who.can("invoices.delete");
    f.can_cancel = r.number.has_value() && env.who.can("invoices.delete");
  } else if (posted(r)) {
    f.can_edit = !accepted && !is_credit_note(r) && r.credited == 0 && env.who.can("invoices.edit");
    f.can_cancel = !accepted && r.credited == 0 && env.who.can("invoices.edit");
    // Compared with the total so that a fully credited invoice no longer offers a credit note.
    f.can_credit_note = !is_credit_note(r) && r.credited < r.total && env.who.can("invoices.create");
  }
  return f;
}

json party_json(const db::customer_record& c) {
  return {{"id", c.id},          {"name", c.name},         {"phone", opt(c.phone)},
          {"email", opt(c.email)}, {"tax_number", opt(c.tax_number)}, {"national_id", opt(c.national_id)},
          {"address", opt(c.address)}, {"city", opt(c.city)}, {"country_code", c.country_code},
          {"payment_terms", c.payment_terms}, {"credit_limit", money(c.credit_limit)}, {"is_company", c.is_company}};
}

}  // namespace

// The flat form of a document, used alone for a row and as the base of invoice_json. It makes no
// queries of its own and needs only the record and the environment.
json invoice_row_json(sales_env& env, const invoice_record& r) {
  const std::string day = today(env);
  const flags f = flags_of(env, r);
  // An approval settles the question, so an unanswered attempt is shown only while the document
  // isn't approved.
  const bool einv_unknown = r.jofotara_unknown_at.has_value() && r.jofotara_status != "approved";
  // The status goes through display_status with today's date, while the stage is the status as
  // stored; a client that decides what can be done next should read the stage. The flags are
  // worked out once above, for this user.
  json out{{"id", r.id},
           {"uuid", r.uuid},
           {"type", r.type},
           {"status", db::display_status(r, day)},
           {"stage", r.status},
           {"invoice_number", r.number ? json(std::to_string(*r.number)) : json(nullptr)},
           {"invoice_reference", opt(r.reference)},
           {"is_numbered_draft", r.status == "draft" && r.number.has_value()},
           {"issue_date", r.issue_date},
           {"due_date", opt(r.due_date)},
           {"customer_id", opt(r.customer_id)},
           {"customer_name", r.customer_name ? json(*r.customer_name) : json("عميل نقدي")},
           {"customer", r.customer_id ? json{{"id", *r.customer_id}, {"name", r.customer_name.value_or("")}} : json(nullptr)},
           {"payment_type", r.payment_type},
           {"cash_account_id", opt(r.cash_account_id)},
           {"invoice_locale", r.locale},
           {"notes", opt(r.notes)},
           {"warehouse_id", opt(r.warehouse_id)},
           {"invoice_discount", discount_json(r.discount_type, r.discount_value)},
           {"gross", money(r.gross)},
           {"line_discount", money(r.line_discount)},
           {"invoice_discount_amount", money(r.invoice_discount)},
           {"discount_amount", money(r.line_discount + r.invoice_discount)},
           {"subtotal", money(r.subtotal)},
           {"tax_amount", money(r.tax)},
           {"total", money(r.total)},
           {"paid_amount", money(r.paid)},
           {"credited_amount", money(r.credited)},
           {"remaining", money(db::remaining_of(r))},
           {"pending_cheque_amount", 0},
           {"paid_by_cheque", false},
           {"currency", env.company.profile.currency.empty() ? "JOD" : env.company.profile.currency},
           {"jofotara",
            {{"status", r.jofotara_status},
             {"error", opt(r.jofotara_error)},
             {"unknown", einv_unknown},
             {"unknown_at", einv_unknown ? opt_time(r.jofotara_unknown_at) : json(nullptr)},
             {"uuid", opt(r.jofotara_uuid)},
             {"submitted_at", opt_time(r.jofotara_submitted_at)}}},
           {"jofotara_status", r.jofotara_status},
           {"qr_code_url", opt(r.jofotara_qr)},
           {"jofotara_qr", opt(r.jofotara_qr)},
           {"can_edit", f.can_edit},
           {"can_cancel", f.can_cancel},
           {"can_credit_note", f.can_credit_note},
           {"can_delete", f.can_delete},
           {"original_invoice_id", opt(r.original_invoice_id)},
           {"original_invoice_reference", opt(r.original_reference)},
           {"original_invoice_uuid", opt(r.original_uuid)},
           {"unlinked_credit_note", is_credit_note(r) && !r.original_invoice_id && !r.original_reference},
           {"restock_items", r.restock},
           {"post_to_books", r.post_to_books},
           {"not_posted_reason", opt(r.not_posted_reason)},
           {"quote_id", opt(r.quote_id)},
           {"issued_at", opt_time(r.issued_at)},
           {"sent_at", opt_time(r.sent_at)},
           {"cancelled_at", opt_time(r.cancelled_at)},
           {"cancel_reason", opt(r.cancel_reason)},
           {"created_at", iso_utc(r.created_at)},
           {"updated_at", iso_utc(r.updated_at)}};
  // Drafts have no public link. The link is built on the uuid and not on the record id, and is
  // null, not left out, when there is none.
  if (!env.public_web_url.empty() && r.status != "draft")
    out["share_url"] = env.public_web_url + "/view/invoice/" + r.uuid;
  else
    out["share_url"] = nullptr;
  return out;
}

// Adds to the row what a single document's page needs. Lines and customer are always there; the
// rest is queried only when its name is in the include set, so a plain read stays cheap.
outcome<json> invoice_json(sales_env& env, const invoice_record& r, const std::set<std::string, std::less<>>& include) {
  json out = invoice_row_json(env, r);
  json lines = json::array();
  for (const auto& l : r.lines) lines.push_back(line_json(l));
  out["lines"] = std::move(lines);
  if (r.customer_id) {
    auto c = db::parties_repository(env.ctx.db).find_customer(env.ctx.company_id, *r.customer_id);
    if (!c) return books::storage(c.error());
    if (*c) {
      // Replaces the short customer object of the row with the current record, while the name
      // printed on the document stays as saved. If the customer can't be found, the short form
      // remains.
      out["customer"] = party_json(**c);
      out["customer_balance"] = money((*c)->balance);
    }
  } else if (r.customer_name) {
    out["customer_detail"] = {{"name", *r.customer_name}, {"tax_number", opt(r.customer_tax_number)}};
  }
  if (include.contains("related")) {
    // Receipts, credit notes and the original share one list, told apart by their kind, and the
    // fields differ between the kinds.
    json related = json::array();
    auto receipts = db::receipts_repository(env.ctx.db).for_invoice(env.ctx.company_id, r.id);
    if (!receipts) return books::storage(receipts.error());
    for (const auto& x : *receipts)
      related.push_back({{"kind", "receipt"},
                         {"id", x.id},
                         {"voucher_reference", x.reference},
                         {"amount", money(x.amount)},
                         {"payment_date", x.payment_date},
                         {"payment_method", x.payment_method},
                         {"status", x.status}});
    db::invoices_repository repo(env.ctx.db);
    auto notes = repo.credit_notes_of(env.ctx.company_id, r.id);
    if (!notes) return books::storage(notes.error());
    for (const auto& n : *notes)
      related.push_back({{"kind", "credit_note"},
                         {"id", n.id},
                         {"invoice_reference", opt(n.reference)},
                         {"issue_date", n.issue_date},
                         {"total", money(n.total)},
                         {"status", n.status}});
    if (r.original_invoice_id) {
      // The original is read without a failure when it is missing: the list just goes without it,
      // and the separate original_invoice field is then left out too.
      auto o = repo.find(env.ctx.company_id, *r.original_invoice_id, false);
      if (!o) return books::storage(o.error());
      if (*o) {
        related.push_back({{"kind", "original_invoice"},
                           {"id", (*o)->id},
                           {"invoice_reference", opt((*o)->reference)},
                           {"issue_date", (*o)->issue_date},
                           {"total", money((*o)->total)},
                           {"status", db::display_status(**o, today(env))}});
        out["original_invoice"] = {{"id", (*o)->id}, {"invoice_reference", opt((*o)->reference)}};
      }
    }
    out["related"] = std::move(related);
  }
  if (include.contains("events")) {
    auto events = db::invoices_repository(env.ctx.db).events_of(env.ctx.company_id, r.id);
    if (!events) return books::storage(events.error());
    json list = json::array();
    for (const auto& e : *events)
      list.push_back({{"id", e.id},
                      {"kind", e.kind},
                      {"text", opt(e.detail)},
                      {"user_name", opt(e.user_label)},
                      {"created_at", iso_utc(e.created_at)}});
    out["events"] = std::move(list);
  }
  if (include.contains("journal")) {
    db::journal_repository journal(env.ctx.db);
    json list = json::array();
    // The document's entries and the reversals of its edits and cancellation.
    const std::vector<std::string> sources =
        is_credit_note(r) ? std::vector<std::string>{"credit_note", "credit_note_cancellation"}
                          : std::vector<std::string>{"invoice", "invoice_edit", "invoice_cancellation"};
    // Entries are found by source name and document id. These names must match the ones the
    // posting and unbook use, otherwise a reversal would be missing from the page.
    for (const auto& source : sources) {
      auto entries = journal.for_source(env.ctx.company_id, source, r.id);
      if (!entries) return books::storage(entries.error());
      for (const auto& e : *entries) {
        auto lines_of = journal.lines(env.ctx.company_id, e.id);
        if (!lines_of) return books::storage(lines_of.error());
        // One item for each journal line, with the data of its entry repeated, so the client gets
        // a flat table and can group it by entry id.
        for (const auto& l : *lines_of)
          list.push_back({{"entry_id", e.id},
                          {"entry_number", e.entry_number},
                          {"entry_date", e.entry_date},
                          {"entry_status", e.status},
                          {"is_reversal", e.reversal_of.has_value()},
                          {"account_code", l.account_code},
                          {"account_name", l.account_name},
                          {"description", opt(l.description)},
                          {"debit", money(l.debit)},
                          {"credit", money(l.credit)}});
      }
    }
    out["journal"] = std::move(list);
  }
  if (include.contains("company")) {
    const auto& p = env.company.profile;
    out["company"] = {{"id", env.company.id},      {"name", p.name},       {"name_ar", p.name_ar},
                      {"address", p.address},      {"address_ar", p.address_ar}, {"phone", p.phone},
                      {"email", p.email},          {"tax_number", p.tax_number}, {"logo_url", opt(env.company.logo_url)},
                      {"currency", p.currency.empty() ? "JOD" : p.currency}};
  }
  // When the balance was asked for but no customer record gave one, the field is still present as
  // null, so the client needn't tell a missing field from a missing balance.
  if (include.contains("balance") && !out.contains("customer_balance")) out["customer_balance"] = nullptr;
  return out;
}

}  // namespace qalamor::server::sales
