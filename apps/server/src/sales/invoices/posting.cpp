/*
 * Moves a document into the books and back out. Booking groups the lines by tax rate, posts one
 * journal entry and moves stock per product line; for cash and bank the entry settles through the
 * treasury account. Taking it out reverses the entries by source and id, then cancels whatever
 * stock the document still holds. Both change the record in memory only, so the caller saves it
 * afterwards. To post a document again, unbook must come first, as both postings share one
 * reference.
 */
#include "sales/invoices/posting.hpp"

#include <map>

#include "books/ledger.hpp"
#include "books/posting_rules.hpp"
#include "books/stock.hpp"
#include "books/treasury.hpp"
#include "db/catalog_repository.hpp"
#include "db/stock_repository.hpp"
#include "db/treasury_repository.hpp"
#include "sales/invoices/common.hpp"
#include "sales/invoices/lifecycle.hpp"

namespace qalamor::server::sales::invoice_parts {
namespace {

using books::outcome;
using db::invoice_record;

// The active default comes first, then the first active warehouse. With none the result is empty,
// and the sale is posted without moving stock.
outcome<std::optional<std::string>> default_warehouse(sales_env& env) {
  auto all = db::catalog_repository(env.ctx.db).warehouses(env.ctx.company_id);
  if (!all) return books::storage(all.error());
  for (const auto& w : *all)
    if (w.is_default && w.is_active) return std::optional<std::string>(w.id);
  for (const auto& w : *all)
    if (w.is_active) return std::optional<std::string>(w.id);
  return std::optional<std::string>{};
}

// Net tax groups of a document's lines.
std::vector<books::tax_group> groups_of(const invoice_record& r) {
  // One group per rate: lines of 100 and 50 at the same rate become a single group with net 150
  // and their taxes added up. The map also gives the groups in rising order of rate.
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
  auto moved = db::stock_repository(env.ctx.db).for_reference(env.ctx.company_id, reference_type, id);
  if (!moved) return books::storage(moved.error());
  // Movements are summed per product and warehouse, so earlier edits cancel out: a sale of -5, its
  // return of +5 and a new sale of -3 leave -3, and only 3 go back.
  std::map<std::pair<std::string, std::string>, std::int64_t> net;
  // Keeps the order in which the pairs first moved, which the map alone would lose.
  std::vector<std::pair<std::string, std::string>> order;
  for (const auto& m : *moved) {
    const auto key = std::make_pair(m.product_id, m.warehouse_id);
    if (!net.contains(key)) order.push_back(key);
    net[key] += m.quantity;
  }
  for (const auto& key : order) {
    if (net[key] == 0) continue;
    books::stock_change back{key.first, key.second, movement_type, -net[key], reference_type, id, std::nullopt, date};
    auto done = books::move_stock(env.ctx, back);
    if (!done) return done.error();
  }
  return ok;
}

}  // namespace

outcome<void> book(sales_env& env, invoice_record& r) {
  auto& ctx = env.ctx;
  books::settlement paid;
  paid.payment_type = r.payment_type;
  std::optional<db::treasury_account_record> account;
  if (r.payment_type != "credit" && r.cash_account_id) {
    auto t = db::treasury_repository(ctx.db).find(ctx.company_id, *r.cash_account_id);
    if (!t) return books::storage(t.error());
    // The account is looked up again at posting time, as a stored draft may name one that no
    // longer exists.
    if (!*t) return domain::invalid_fields({{"cash_account_id", "اختر الصندوق أو الحساب البنكي"}});
    account = **t;
    paid.treasury_account = account->account_id;
  }
  const std::string reference = r.reference.value_or("");
  if (is_credit_note(r)) {
    // A credit note kept out of the books skips the entry and the money check, but can still bring
    // stock back below.
    if (r.post_to_books) {
      if (account)
        if (auto g = books::guard_money_out(ctx, *account, r.total, env.confirm_negative); !g) return g.error();
      books::credit_note_doc doc{r.id, reference, r.issue_date, "", r.customer_id, paid, groups_of(r)};
      auto entry = books::post(ctx, books::credit_note_posting(doc));
      if (!entry) return entry.error();
    }
    // Goods return only into a warehouse the note names; there is no fallback to a default as
    // there is for a sale.
    if (r.restock && r.warehouse_id) {
      for (const auto& l : r.lines) {
        if (!l.product_id) continue;
        auto moved = books::move_stock(ctx, {*l.product_id, *r.warehouse_id, "return_in", l.quantity,
                                             std::string("credit_note"), r.id, std::nullopt, r.issue_date});
        if (!moved) return moved.error();
        if (*moved) r.stock_applied = true;
      }
    }
  } else {
    books::sales_invoice_doc doc{r.id, reference, r.issue_date, "", r.customer_id, paid, groups_of(r)};
    if (r.type == "debit_note") doc.description = "إشعار مدين " + reference;
    auto entry = books::post(ctx, books::sales_invoice_posting(doc));
    if (!entry) return entry.error();
    std::optional<std::string> warehouse = r.warehouse_id;
    // Only a standard invoice moves stock. A debit note posts its entry and stops there.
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
          // The fallback warehouse is written to the record only when something really moved from
          // it.
          r.warehouse_id = warehouse;
        }
      }
    }
  }
  // A document booked again after an edit is past draft and keeps its state, such as sent.
  if (status_of(r) == invoice_status::draft) set_status(r, invoice_status::issued);
  return ok;
}

// Leaves the status alone; cancelling or editing sets it in the caller. The stock goes back under
// the opposite movement type: a sale's as "return_in", a credit note's as "sale".
outcome<void> unbook(sales_env& env, invoice_record& r, const std::string& date, const std::string& reversal_type) {
  auto undone = books::reverse_source(env.ctx, source_of(r), r.id, {date, reversal_type, ""});
  if (!undone) return undone.error();
  if (auto s = undo_stock_net(env, source_of(r), r.id, is_credit_note(r) ? "sale" : "return_in", date); !s) return s;
  r.stock_applied = false;
  return ok;
}

}  // namespace qalamor::server::sales::invoice_parts
