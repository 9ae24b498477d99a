/*
 * Builds a linked set of sales documents on top of books that already exist. Stored goods,
 * customers and the default cash and bank accounts are loaded first; JSON bodies made from them
 * then go through the route readers into the sales commands, which share one environment. Issued
 * invoices are kept in a list, and the receipts and credit notes pick theirs from it by position,
 * so the order of the sales table matters. The first error or refusal ends the run, and undoing
 * the documents already made is left to the caller's transaction.
 */
#include "app/demo_sales.hpp"

#include "common/crypto.hpp"
#include "db/catalog_repository.hpp"
#include "db/invoices_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/treasury_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "routes/invoice_commands.hpp"
#include "routes/quote_commands.hpp"
#include "routes/receipt_commands.hpp"
#include "sales/invoices.hpp"
#include "sales/jofotara_stand_in.hpp"
#include "sales/quotes.hpp"
#include "sales/receipts.hpp"

namespace qalamor::server::app {
namespace {

using books::outcome;

std::string uuid() {
  auto id = crypto::random_uuid();
  return id ? *id : std::string();
}

// Takes price, tax rate and unit from the catalogue record, turning the price from whole
// thousandths into its JSON form. The discount key is left out altogether when no discount is
// given.
json line_of(const db::product_record& p, double quantity, const json& discount = nullptr) {
  json l{{"product_id", p.id},     {"description", p.name_ar},
         {"quantity", quantity},   {"unit_price", domain::thousandths_json(p.price)},
         {"tax_rate", p.tax_rate}, {"unit", p.unit}};
  if (!discount.is_null()) l["discount"] = discount;
  return l;
}

}  // namespace

outcome<void> add_demo_sales(books::context& ctx, const domain::company_record& company) {
  db::invoices_repository invoices(ctx.db);
  db::invoice_filter any;
  any.today = domain::today_iso(ctx.now);
  any.limit = 1;
  auto existing = invoices.count(ctx.company_id, any);
  if (!existing) return books::storage(existing.error());
  // Makes a repeated call harmless: a single invoice of the company is enough to skip everything,
  // quotes included.
  if (*existing > 0) return ok;

  // Asking for type "product" keeps services out, so every line sold below is for goods.
  db::product_filter pf;
  pf.active = true;
  pf.type = "product";
  pf.limit = 40;
  auto goods = db::catalog_repository(ctx.db).products(ctx.company_id, pf);
  if (!goods) return books::storage(goods.error());
  db::party_filter cf;
  cf.limit = 8;
  auto customers = db::parties_repository(ctx.db).customers(ctx.company_id, cf);
  if (!customers) return books::storage(customers.error());
  auto box = db::treasury_repository(ctx.db).default_of(ctx.company_id, "cash");
  if (!box) return books::storage(box.error());
  auto bank = db::treasury_repository(ctx.db).default_of(ctx.company_id, "bank");
  if (!bank) return books::storage(bank.error());
  // The tables below index goods up to g[11] and customers up to c[5], hence at least 12 and 6.
  // Raise these bounds, and the limits of 40 and 8 if needed, before using a higher index.
  if (goods->size() < 12 || customers->size() < 6 || !*box || !*bank) return domain::internal_error();
  const auto& g = *goods;
  const auto& c = *customers;

  // The demo company is not linked to JoFotara: nothing here is sent anywhere.
  auto key = crypto::random_bytes(32);
  // The key is random and held only by locals of this call, so nothing sealed with it could be
  // opened after the return.
  if (!key) return domain::internal_error();
  crypto::secret_box secrets(*key);
  sales::jofotara_stand_in stand_in(false);
  sales::sales_env env{ctx, company, {ctx.user_id, ctx.user_label, {"owner", std::nullopt}}, secrets, stand_in,
                       "",  true};
  // Dates count back from the day of ctx.now: day(0) is today and day(3) is three days ago. The
  // demo therefore looks equally recent whenever it is made.
  const auto day = [&](int days_ago) { return domain::shift_days(domain::today_iso(ctx.now), -days_ago); };

  struct sale {
    std::size_t customer;
    int days_ago;
    int due_days;
    std::vector<json> lines;
    json discount;
  };
  // The state in each remark follows from the numbers. The first was issued 62 days ago with 30
  // days to pay, so it fell due 32 days ago; the last, issued 3 days ago, is due in 27.
  const std::vector<sale> sales_made = {
      {0, 62, 30, {line_of(g[0], 10), line_of(g[4], 6)}, nullptr},                                        // overdue
      {1, 45, 30, {line_of(g[1], 4), line_of(g[8], 12, {{"type", "percent"}, {"value", 10}})}, nullptr},  // paid
      {2, 30, 45, {line_of(g[2], 20), line_of(g[9], 5)}, {{"type", "amount"}, {"value", 5}}},             // part paid
      {3, 21, 60, {line_of(g[3], 8), line_of(g[10], 3)}, nullptr},  // credited in part
      {4, 14, 30, {line_of(g[5], 6)}, nullptr},                     // credited in full
      {5, 3, 30, {line_of(g[6], 15), line_of(g[11], 2)}, nullptr},  // open, due later
  };
  // Keeps the order of sales_made, so issued[1] is the second sale, and so on.
  std::vector<db::invoice_record> issued;
  for (const auto& s : sales_made) {
    const std::string date = day(s.days_ago);
    // Created as a draft and then issued in a second step, unlike the cash sale further down,
    // which is issued by its creation.
    json body{{"id", uuid()},
              {"type", "standard"},
              {"customer_id", c[s.customer].id},
              {"payment_type", "credit"},
              {"invoice_locale", "local"},
              {"issue_date", date},
              {"due_date", domain::shift_days(date, s.due_days)},
              {"invoice_discount", s.discount},
              {"lines", json(s.lines)},
              {"is_draft", true}};
    auto made = sales::create_invoice(env, routes::read_create_invoice(body));
    if (!made) return made.error();
    auto done = sales::issue_invoice(env, made->record.id, {});
    if (!done) return done.error();
    // The call can succeed and still carry a refused attempt, so this is checked apart from done
    // itself. Without it a refused invoice would be listed as issued.
    if (done->attempt_refused) return *done->attempt_refused;
    issued.push_back(done->record);
  }
  // Receipts: the second paid in full into the bank, the third in part in cash.
  const auto receive = [&](const db::invoice_record& inv, std::int64_t amount, const std::string& method,
                           const std::string& account, int days_ago) -> outcome<void> {
    // The invoice must name a customer, because customer_id is dereferenced here. Those in issued
    // do; the cash sale below has none and could not be passed.
    json body{{"id", uuid()},
              {"customer_id", *inv.customer_id},
              {"invoice_id", inv.id},
              {"amount", domain::thousandths_json(amount)},
              {"payment_method", method},
              {"payment_date", day(days_ago)},
              {"cash_account_id", account}};
    auto cmd = routes::read_receipt(body, domain::today_iso(ctx.now));
    if (!cmd) return cmd.error();
    auto r = sales::create_receipt(env, *cmd);
    if (!r) return r.error();
    return ok;
  };
  // The full total, received 20 days ago: after the issue 45 days ago and 5 days before the due
  // date.
  if (auto r = receive(issued[1], issued[1].total, "bank_transfer", (*bank)->id, 20); !r) return r.error();
  // Integer arithmetic on thousandths: half the total, rounded down to a multiple of 10. A total
  // of 123457 gives 61728, then 6172, then 61720, which is 61.720. Rounding down keeps the receipt
  // from exceeding half, so the invoice stays open.
  if (auto r = receive(issued[2], issued[2].total / 2 / 10 * 10, "cash", (*box)->id, 10); !r) return r.error();
  // Credit notes: two of the fourth invoice's first line back into stock; the fifth in full.
  {
    // The invoice sold 8 of g[3], so 6 remain uncredited. The line built here must stay in step
    // with the first line of the fourth sale, since original_item_id points at lines[0]. Day 18
    // falls after the issue on day 21.
    const auto& inv = issued[3];
    json l = line_of(g[3], 2);
    l["original_item_id"] = inv.lines[0].id;
    json body{{"id", uuid()},
              {"is_draft", false},
              {"issue_date", day(18)},
              {"restock_items", true},
              {"invoice_discount", nullptr},
              {"notes", "مرتجع بضاعة تالفة"},
              {"lines", json::array({l})}};
    if (auto cn = sales::create_credit_note(env, inv.id, routes::read_credit_note(body)); !cn) return cn.error();
  }
  {
    const auto& inv = issued[4];
    json lines = json::array();
    // Copied from the issued lines and not rebuilt from the catalogue, so quantities, prices and
    // tax rates are those invoiced, however many lines there are. No discount is copied; the fifth
    // sale has none, and giving it one would make this copy differ from the invoice.
    for (const auto& ol : inv.lines) {
      json l{{"original_item_id", ol.id},
             {"product_id", *ol.product_id},
             {"description", ol.description},
             {"quantity", domain::thousandths_json(ol.quantity)},
             {"unit_price", domain::thousandths_json(ol.unit_price)},
             {"tax_rate", ol.tax_rate}};
      lines.push_back(std::move(l));
    }
    json body{{"id", uuid()},          {"is_draft", false},           {"issue_date", day(12)},
              {"restock_items", true}, {"invoice_discount", nullptr}, {"notes", "أُلغي الطلب بعد الإصدار"},
              {"lines", lines}};
    if (auto cn = sales::create_credit_note(env, inv.id, routes::read_credit_note(body)); !cn) return cn.error();
  }
  // A cash sale of today and a draft.
  {
    // Names a cash account in place of a customer and a due date. It is not added to issued, so no
    // receipt or credit note refers to it.
    json body{{"id", uuid()},
              {"type", "standard"},
              {"payment_type", "cash"},
              {"cash_account_id", (*box)->id},
              {"invoice_locale", "local"},
              {"issue_date", day(0)},
              {"is_draft", false},
              {"lines", json::array({line_of(g[7], 3), line_of(g[0], 1)})}};
    if (auto r = sales::create_invoice(env, routes::read_create_invoice(body)); !r) return r.error();
    json draft{{"id", uuid()},
               {"type", "standard"},
               {"customer_id", c[1].id},
               {"payment_type", "credit"},
               {"invoice_locale", "local"},
               {"issue_date", day(0)},
               {"is_draft", true},
               {"notes", "بانتظار تأكيد الكميات"},
               {"lines", json::array({line_of(g[2], 5), line_of(g[5], 2)})}};
    if (auto r = sales::create_invoice(env, routes::read_create_invoice(draft)); !r) return r.error();
  }
  // Quotes: a draft, a sent one, an accepted one and one converted into a draft invoice.
  const std::vector<std::pair<std::string, std::vector<json>>> quoted = {
      {"draft", {line_of(g[1], 30), line_of(g[3], 10)}},
      {"sent", {line_of(g[4], 24)}},
      {"accepted", {line_of(g[6], 12), line_of(g[9], 12)}},
      {"converted", {line_of(g[8], 40, {{"type", "percent"}, {"value", 5}})}},
  };
  // Entries 0 to 3 go to customers c[2] to c[5] and are dated 10, 8, 6 and 4 days ago, each
  // expiring 30 days after its date. A seventh entry would take 10 - i * 2 below zero and date the
  // quote after today.
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    const auto& [state, lines] = quoted[i];
    json body{{"id", uuid()},
              {"customer_id", c[(i + 2) % c.size()].id},
              {"issue_date", day(static_cast<int>(10 - i * 2))},
              {"expiry_date", domain::shift_days(day(static_cast<int>(10 - i * 2)), 30)},
              {"terms_conditions", "الأسعار شاملة التوصيل داخل عمّان. العرض صالح لمدة 30 يوماً."},
              {"invoice_discount", nullptr},
              {"lines", json(lines)}};
    auto q = sales::create_quote(env, routes::read_create_quote(body));
    if (!q) return q.error();
    // Each quote walks the same path of draft, sent, accepted and converted, and leaves the loop
    // at the state it is named for. A state text matching none of the three tests would run
    // through to the conversion.
    if (state == "draft") continue;
    if (auto s = sales::set_quote_status(env, q->id, sales::quote_status::sent); !s) return s.error();
    if (state == "sent") continue;
    if (auto s = sales::set_quote_status(env, q->id, sales::quote_status::accepted); !s) return s.error();
    if (state == "accepted") continue;
    if (auto s = sales::convert_quote(env, q->id, {uuid()}); !s) return s.error();
  }
  return ok;
}

}  // namespace qalamor::server::app
