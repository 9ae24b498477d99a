/*
 * Changes stock levels and values the stock on hand. Adjustments, transfers and undos all go
 * through move_stock, which checks the product and warehouse, writes the new level and then
 * records the movement that explains it. Opening stock also passes through receive_at_cost and
 * posts a journal entry before its goods move. A refusal can come after earlier rows were written,
 * so a caller has to discard the whole unit of work on an error. The valuation only reads: it
 * groups the level rows and compares their total with the ledger.
 */
#include "books/stock.hpp"

#include <map>
#include <tuple>

#include "books/ledger.hpp"
#include "books/period_lock.hpp"
#include "books/posting_rules.hpp"
#include "common/crypto.hpp"
#include "db/accounts_repository.hpp"
#include "db/books_settings_repository.hpp"
#include "db/journal_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/ledger_rules.hpp"
#include "domain/money.hpp"

namespace qalamor::server::books {
namespace {

struct movement_type {
  std::string_view type;
  const char* label;
};
// The one list behind both lookups below. move_stock stores the type it is given without
// consulting it, so a new type has to be added here as well to be recognised and to get a label.
constexpr movement_type movement_types[] = {
    {"sale", "بيع"},
    {"pos", "بيع كاشير"},
    {"pos_sale", "بيع كاشير"},
    {"pos_refund", "مرتجع كاشير"},
    {"purchase", "شراء"},
    {"adjustment", "تسوية"},
    {"count", "جرد"},
    {"transfer_in", "تحويل وارد"},
    {"transfer_out", "تحويل صادر"},
    {"return_in", "مرتجع مبيعات"},
    {"return_out", "مرتجع مشتريات"},
    {"purchase_return", "مرتجع شراء"},
    {"opening", "رصيد افتتاحي"},
};

}  // namespace

bool is_movement_type(std::string_view type) {
  for (const auto& m : movement_types)
    if (m.type == type) return true;
  return false;
}

// An unknown type gives an empty string, not null, so the result can be used as text without a
// check.
const char* movement_label_ar(std::string_view type) {
  for (const auto& m : movement_types)
    if (m.type == type) return m.label;
  return "";
}

outcome<std::optional<stock_moved>> move_stock(context& ctx, const stock_change& c) {
  db::catalog_repository catalog(ctx.db);
  auto product = catalog.find_product(ctx.company_id, c.product_id);
  if (!product) return storage(product.error());
  if (!*product) return domain::invalid_fields({{"product_id", "المنتج غير موجود"}});
  // An empty success, distinct from an error: there was nothing to move. It comes before the
  // warehouse lookup, so a document line for a service is not refused over its warehouse.
  if ((*product)->type != "product" || !(*product)->track_stock) return std::optional<stock_moved>{};
  auto warehouse = catalog.find_warehouse(ctx.company_id, c.warehouse_id);
  if (!warehouse) return storage(warehouse.error());
  if (!*warehouse) return domain::invalid_fields({{"warehouse_id", "المستودع غير موجود"}});
  if (!(*warehouse)->is_active)
    return domain::business_rule("WAREHOUSE_INACTIVE",
                                 "المستودع «" + (*warehouse)->name_ar + "» موقوف — فعّله أو اختر مستودعاً آخر.");
  // Placed after the checks, so a zero quantity still reports an unknown product or an unknown or
  // inactive warehouse, but leaves no movement behind.
  if (c.quantity == 0) return std::optional<stock_moved>{};

  db::stock_repository stock(ctx.db);
  auto level = stock.level(ctx.company_id, c.product_id, c.warehouse_id);
  if (!level) return storage(level.error());
  // No level row yet means that the product has not been stocked in this warehouse, which counts
  // as zero.
  const std::int64_t before = level->value_or(0);
  const std::int64_t after = before + c.quantity;
  // Only a movement that takes goods out can be refused for shortage. With -5000 on hand,
  // receiving 2000 leaves -3000 and goes through, since it brings the level closer to zero.
  if (after < 0 && c.quantity < 0) {
    auto settings = db::books_settings_repository(ctx.db).get(ctx.company_id);
    if (!settings) return storage(settings.error());
    if (!settings->allow_negative_stock) {
      const auto& p = **product;
      domain::refusal refused = domain::business_rule(
          "INSUFFICIENT_STOCK", "الكمية من «" + (p.name_ar.empty() ? p.name : p.name_ar) + "» في المستودع «" +
                                    (*warehouse)->name_ar + "» لا تكفي: المتوفر " + domain::thousandths_text(before) +
                                    " والمطلوب " + domain::thousandths_text(-c.quantity) + ".");
      // The same figures as in the message, as separate fields, so a client need not parse the
      // text. The required amount is negated back to a positive number.
      refused.with("product_id", p.id);
      refused.with("available", domain::thousandths_json(before));
      refused.with("required", domain::thousandths_json(-c.quantity));
      return refused;
    }
  }
  // The cap holds on both sides of zero, so allowing negative stock does not lift the lower limit.
  if (after > domain::max_thousandths || after < -domain::max_thousandths)
    return domain::invalid_fields({{"quantity", "القيمة أكبر من المسموح"}});
  if (auto r = stock.set_level(ctx.company_id, c.product_id, c.warehouse_id, after); !r) return storage(r.error());
  auto seq = stock.next_movement_seq(ctx.company_id);
  if (!seq) return storage(seq.error());
  auto id = crypto::random_uuid();
  if (!id) return domain::internal_error();
  db::stock_movement_record m;
  m.id = *id;
  m.company_id = ctx.company_id;
  m.seq = *seq;
  m.product_id = c.product_id;
  m.warehouse_id = c.warehouse_id;
  m.movement_type = c.movement_type;
  m.quantity = c.quantity;
  // This is the level right after this recording, not the level at the end of movement_date: a
  // movement dated in the past still starts from the current level.
  m.quantity_after = after;
  m.reference_type = c.reference_type;
  m.reference_id = c.reference_id;
  m.notes = c.notes;
  m.movement_date = c.date;
  m.created_at = ctx.now;
  if (auto r = stock.insert_movement(m); !r) return storage(r.error());
  return std::optional<stock_moved>{stock_moved{m.id, after}};
}

// Reads the movements stored under the document's reference and sends the opposite of each through
// move_stock, so its refusals apply here too: an inactive warehouse or a shortage stops the undo.
// A sale of -3000 comes back as +3000. The new movements carry the same reference, which is why
// the type passed in must differ from the types the document itself used; otherwise its own
// movements would be skipped.
outcome<std::vector<stock_moved>> undo_stock(context& ctx, std::string_view reference_type,
                                             std::string_view reference_id, std::string_view movement_type,
                                             std::string_view date) {
  auto made = db::stock_repository(ctx.db).for_reference(ctx.company_id, reference_type, reference_id);
  if (!made) return storage(made.error());
  std::vector<stock_moved> out;
  for (const auto& m : *made) {
    if (m.movement_type == movement_type) continue;  // an undo of an earlier undo
    stock_change back{m.product_id,
                      m.warehouse_id,
                      std::string(movement_type),
                      -m.quantity,
                      std::string(reference_type),
                      std::string(reference_id),
                      std::nullopt,
                      std::string(date)};
    auto moved = move_stock(ctx, back);
    if (!moved) return moved.error();
    // Empty when the product no longer tracks stock, so the result can hold fewer items than the
    // document had movements.
    if (*moved) out.push_back(**moved);
  }
  return out;
}

// The quantity on hand is taken for the product as a whole, with no warehouse given, because the
// product has a single cost. With 10000 held at 2000 and 5000 received at 3500, the new cost is
// (20000000 + 17500000) / 15000 = 2500. Had the goods been moved first, they would count as held
// at the old cost and pull the result down to 2375.
outcome<std::int64_t> receive_at_cost(context& ctx, const db::product_record& product, std::int64_t quantity,
                                      std::int64_t unit_cost) {
  // Nothing received leaves the cost alone. It also keeps the divisor below above zero, since held
  // is never negative.
  if (quantity <= 0) return product.cost;
  auto on_hand = db::stock_repository(ctx.db).product_quantity(ctx.company_id, product.id);
  if (!on_hand) return storage(on_hand.error());
  const std::int64_t held = std::max<std::int64_t>(0, *on_hand);
  // The products of two 64-bit numbers are formed in 128 bits, so they cannot overflow before the
  // division brings the result back to the size of a cost.
  const __int128 value = static_cast<__int128>(held) * product.cost + static_cast<__int128>(quantity) * unit_cost;
  const std::int64_t cost = domain::round_div(value, held + quantity);
  if (cost != product.cost)
    if (auto r = db::catalog_repository(ctx.db).set_cost(ctx.company_id, product.id, cost, ctx.now); !r)
      return storage(r.error());
  return cost;
}

// Validates, works out the signed change, handles the cost and entry of opening stock, moves the
// goods and stores the adjustment last. Whether the warehouse is active is left to move_stock, so
// that check applies only when there is something to move.
outcome<adjustment_done> adjust_stock(context& ctx, const adjustment_input& in) {
  if (in.opening && in.direction != "in") return domain::invalid_fields({{"direction", "الرصيد الافتتاحي إدخال فقط"}});
  db::catalog_repository catalog(ctx.db);
  auto product = catalog.find_product(ctx.company_id, in.product_id);
  if (!product) return storage(product.error());
  if (!*product) return domain::invalid_fields({{"product_id", "المنتج غير موجود"}});
  if ((*product)->type != "product") return domain::invalid_fields({{"product_id", "اختر منتجاً (لا خدمة)"}});
  // Refused here because move_stock would accept such a product and do nothing, and the adjustment
  // would be recorded without any effect on stock.
  if (!(*product)->track_stock)
    return domain::invalid_fields({{"product_id", "المنتج لا يتتبّع الكمية — فعّل «تتبّع الكمية» أولاً"}});
  auto warehouse = catalog.find_warehouse(ctx.company_id, in.warehouse_id);
  if (!warehouse) return storage(warehouse.error());
  if (!*warehouse) return domain::invalid_fields({{"warehouse_id", "المستودع غير موجود"}});

  // Despite its name this is the date of the adjustment, which may be an earlier day. The
  // comparison below works on text because yyyy-mm-dd sorts in date order.
  const std::string today = in.date.value_or(domain::today_iso(ctx.now));
  if (today > domain::today_iso(ctx.now)) return domain::invalid_fields({{"date", "التاريخ بعد اليوم"}});
  if (auto open = ensure_open(ctx, today); !open) return open.error();
  db::stock_repository stock(ctx.db);
  auto level = stock.level(ctx.company_id, (*product)->id, (*warehouse)->id);
  if (!level) return storage(level.error());
  const std::int64_t current = level->value_or(0);
  // A count is turned into the difference from the current level: 12000 counted against 15000
  // gives -3000. Any direction other than "in" and "out" is treated as a count.
  const std::int64_t delta = in.direction == "in"    ? in.quantity
                             : in.direction == "out" ? -in.quantity
                                                     : in.quantity - current;

  adjustment_done done;
  auto& a = done.record;
  if (in.id) a.id = *in.id;
  else if (auto made = crypto::random_uuid()) a.id = *made;
  else return domain::internal_error();
  a.company_id = ctx.company_id;
  a.warehouse_id = (*warehouse)->id;
  a.product_id = (*product)->id;
  a.direction = in.direction;
  a.quantity = in.quantity;
  a.delta = delta;
  a.notes = in.notes;
  a.adjustment_date = today;
  a.created_at = ctx.now;
  if (!ctx.user_id.empty()) a.created_by = ctx.user_id;
  done.cost = (*product)->cost;

  if (in.opening) {
    a.unit_cost = in.unit_cost;
    // Must run before move_stock further down, while the quantity on hand still excludes these
    // goods.
    auto averaged = receive_at_cost(ctx, **product, in.quantity, in.unit_cost);
    if (!averaged) return averaged.error();
    done.cost = *averaged;
    done.value = domain::value_of(in.quantity, in.unit_cost);
    if (!domain::within_amount_cap(done.value))
      return domain::invalid_fields({{"quantity", domain::amount_cap_message}});
    // Opening stock with no value posts no entry, so entry_id stays empty and entry_number 0; the
    // goods are still moved below.
    if (done.value > 0) {
      opening_balance_doc doc;
      doc.id = a.id;
      doc.date = today;
      doc.description = "مخزون افتتاحي — " + (*product)->name_ar + " (" + (*warehouse)->name_ar + ")";
      doc.account_code = domain::codes::inventory;
      doc.amount = done.value;
      doc.side = "debit";
      doc.source_type = "inventory_opening";
      auto posted = post(ctx, opening_balance_posting(doc));
      if (!posted) return posted.error();
      a.entry_id = posted->id;
      done.entry_id = posted->id;
      done.entry_number = posted->entry_number;
    }
  }
  // A count that agrees with the level makes no movement, yet the adjustment is stored as proof
  // that the count took place.
  if (delta != 0) {
    stock_change change{(*product)->id,
                        (*warehouse)->id,
                        in.opening                ? "opening"
                        : in.direction == "count" ? "count"
                                                  : "adjustment",
                        delta,
                        std::string("inventory_adjustment"),
                        a.id,
                        in.notes,
                        today};
    auto m = move_stock(ctx, change);
    if (!m) return m.error();
    done.movement = *m;
    if (*m) a.movement_id = (*m)->movement_id;
  }
  done.quantity_after = current + delta;
  // Written last because the row carries the ids of the entry and the movement made above.
  if (auto w = stock.insert_adjustment(a); !w) return storage(w.error());
  return done;
}

// Each line becomes two movements that share the transfer's id as their reference, and that id is
// what the caller gets back. No transfer row is written here. Lines are checked and moved one at a
// time, so a refusal on a later line comes after earlier ones have moved.
outcome<std::string> transfer_stock(context& ctx, const stock_transfer_input& in) {
  if (in.from_warehouse_id == in.to_warehouse_id)
    return domain::invalid_fields({{"to_warehouse_id", "اختر مستودعين مختلفين"}});
  if (in.lines.empty()) return domain::invalid_fields({{"lines", "أضف منتجاً"}});
  db::catalog_repository catalog(ctx.db);
  for (const auto* w : {&in.from_warehouse_id, &in.to_warehouse_id}) {
    auto found = catalog.find_warehouse(ctx.company_id, *w);
    if (!found) return storage(found.error());
    // Comparing the addresses tells which of the two input fields is being checked, so the error
    // names the right one.
    const char* field = w == &in.from_warehouse_id ? "from_warehouse_id" : "to_warehouse_id";
    if (!*found) return domain::invalid_fields({{field, "المستودع غير موجود"}});
    if (!(*found)->is_active) return domain::invalid_fields({{field, "المستودع موقوف"}});
  }
  const std::string today = domain::today_iso(ctx.now);
  if (auto open = ensure_open(ctx, today); !open) return open.error();
  std::string id;
  if (in.id) id = *in.id;
  else if (auto made = crypto::random_uuid()) id = *made;
  else return domain::internal_error();
  for (std::size_t i = 0; i < in.lines.size(); ++i) {
    const auto& l = in.lines[i];
    // Looks back over the earlier lines only, so the error points at the repetition: if the third
    // line repeats the first, it names lines[2].
    for (std::size_t k = 0; k < i; ++k)
      if (in.lines[k].product_id == l.product_id)
        return domain::invalid_fields(
            {{"lines[" + std::to_string(i) + "].product_id", "منتج مكرر — اجمع كميته في سطر واحد"}});
    auto product = catalog.find_product(ctx.company_id, l.product_id);
    if (!product) return storage(product.error());
    if (!*product || (*product)->type != "product")
      return domain::invalid_fields({{"lines[" + std::to_string(i) + "].product_id", "اختر منتجاً (لا خدمة)"}});
    // Out comes before in, so a shortage at the source is refused before the destination is
    // touched. A line of 3000 gives -3000 and then +3000.
    for (const auto& [warehouse, type, quantity] : {std::tuple{in.from_warehouse_id, "transfer_out", -l.quantity},
                                                    std::tuple{in.to_warehouse_id, "transfer_in", l.quantity}}) {
      auto moved = move_stock(
          ctx, {l.product_id, warehouse, type, quantity, std::string("stock_transfer"), id, in.notes, today});
      if (!moved) return moved.error();
    }
  }
  return id;
}

outcome<json> inventory_valuation_json(context& ctx, const std::optional<std::string>& warehouse_id) {
  auto levels = db::stock_repository(ctx.db).levels(ctx.company_id, warehouse_id);
  if (!levels) return storage(levels.error());
  // The pointer refers to a row inside levels, which therefore must stay alive and unchanged until
  // the rows are built.
  struct product_total {
    const db::stock_level_row* first = nullptr;
    std::int64_t quantity = 0, value = 0;
  };
  std::map<std::string, product_total> by_product;
  // The map sorts by id, so this list keeps the order in which the query first returned the
  // products; warehouse_order does the same for warehouses.
  std::vector<std::string> order;
  struct warehouse_total {
    std::string name;
    std::int64_t items = 0, value = 0;
  };
  std::map<std::string, warehouse_total> by_warehouse;
  std::vector<std::string> warehouse_order;
  std::int64_t total = 0;
  for (const auto& l : *levels) {
    // Rounded once per level row and then only added, so the product values, the warehouse values
    // and the grand total agree exactly. Rounding a product's summed quantity instead could differ
    // by some fils.
    const std::int64_t value = domain::value_of(l.quantity, l.cost);
    auto [it, fresh] = by_product.try_emplace(l.product_id);
    if (fresh) {
      order.push_back(l.product_id);
      it->second.first = &l;
    }
    if (!domain::add_checked(it->second.quantity, l.quantity) || !domain::add_checked(it->second.value, value))
      return sum_too_large();
    auto [w, wfresh] = by_warehouse.try_emplace(l.warehouse_id);
    if (wfresh) {
      warehouse_order.push_back(l.warehouse_id);
      w->second.name = l.warehouse_name;
    }
    if (l.quantity != 0) ++w->second.items;
    if (!domain::add_checked(w->second.value, value) || !domain::add_checked(total, value)) return sum_too_large();
  }
  json rows = json::array(), negatives = json::array();
  for (const auto& id : order) {
    const auto& t = by_product[id];
    const auto& p = *t.first;
    const auto opt = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
    rows.push_back({{"product",
                     {{"id", id},
                      {"name", p.product_name},
                      {"name_ar", p.product_name_ar},
                      {"code", opt(p.product_code)},
                      {"barcode", opt(p.barcode)},
                      {"unit", p.unit},
                      {"category", opt(p.category)},
                      {"cost", domain::thousandths_json(p.cost)},
                      {"is_active", p.product_active}}},
                    {"quantity", domain::thousandths_json(t.quantity)},
                    {"value", domain::thousandths_json(t.value)}});
    // Judged on the sum over the rows read: 5000 in one warehouse and -2000 in another make 3000,
    // so the product is not listed here.
    if (t.quantity < 0)
      negatives.push_back({{"id", id}, {"name", p.product_name_ar.empty() ? p.product_name : p.product_name_ar}});
  }
  json warehouses = json::array();
  for (const auto& id : warehouse_order)
    warehouses.push_back({{"warehouse", {{"id", id}, {"name", by_warehouse[id].name}}},
                          {"items", by_warehouse[id].items},
                          {"value", domain::thousandths_json(by_warehouse[id].value)}});
  json out{{"total", domain::thousandths_json(total)},
           {"rows", std::move(rows)},
           {"by_warehouse", std::move(warehouses)},
           {"negatives", std::move(negatives)},
           {"ledger_inventory", nullptr},
           {"ledger_difference", nullptr},
           {"as_of", domain::today_iso(ctx.now)}};
  // The books' inventory (1140) is compared over all warehouses only.
  if (!warehouse_id) {
    auto account = db::accounts_repository(ctx.db).find_by_code(ctx.company_id, domain::codes::inventory);
    if (!account) return storage(account.error());
    // Without an inventory account both ledger fields stay null, which is different from a balance
    // of zero.
    if (*account) {
      // The far-off date makes this the balance of the whole journal, later-dated entries
      // included.
      auto balance = db::journal_repository(ctx.db).balance_before(ctx.company_id, {(*account)->id}, "9999-12-31");
      if (!balance) return storage(balance.error());
      out["ledger_inventory"] = domain::thousandths_json(*balance);
      // Positive when the stock is worth more than the books say: 120000 against 100000 gives
      // 20000.
      out["ledger_difference"] = domain::thousandths_json(total - *balance);
    }
  }
  return out;
}

}  // namespace qalamor::server::books
