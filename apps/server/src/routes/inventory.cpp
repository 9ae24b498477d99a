// Stock: adjustments (in, out, count; opening stock with its value), transfers between
// warehouses, counts, levels per product and warehouse, the movements list and the valuation
// at weighted-average cost.
#include "books/stock.hpp"
#include "common/time_text.hpp"
#include "db/stock_repository.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"
#include "routes/books_common.hpp"
#include "routes/list_endpoint.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// Reads the whole body before judging it, so one answer can name several bad fields. The optionals
// are dereferenced only after f.ok(), which holds only if warehouse, product and quantity all have
// values.
handler_result adjust(const request& req, services& s) {
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  books::adjustment_input in;
  in.id = f.id("id");
  const auto warehouse_id = f.id("warehouse_id");
  // f.id gives nothing both for an absent and for a malformed id. The failed() test tells them
  // apart, so a malformed id keeps its own error and does not get a second one.
  if (!warehouse_id && !f.failed("warehouse_id")) f.fail("warehouse_id", "اختر المستودع");
  const auto product_id = f.id("product_id");
  if (!product_id && !f.failed("product_id")) f.fail("product_id", "اختر المنتج");
  // Must be read before the quantity, whose lower bound depends on it. A body without a direction
  // is treated as "out".
  in.direction = f.one_of("direction", {"in", "out", "count"}).value_or("out");
  // Quantities are whole thousandths, so the minimum of 1 means 0.001 of a unit. A count may be 0,
  // since finding nothing on the shelf is a valid result, but moving nothing in or out is not.
  const auto quantity = f.thousandths("quantity", false, in.direction == "count" ? 0 : 1, domain::max_thousandths);
  if (!quantity && !f.failed("quantity")) f.fail("quantity", "أدخل الكمية");
  in.notes = f.text("notes", 500);
  in.date = f.date("date");
  // Opening stock: goods on hand when the books began, with their unit cost.
  in.opening = f.boolean("opening").value_or(false);
  // The cost is required only for opening stock. For other adjustments it may be left out and
  // becomes 0 below, but a cost that is sent is still checked against the range.
  const auto unit_cost = f.thousandths("unit_cost", in.opening, 0, domain::max_thousandths);
  if (!f.ok()) return invalid_fields(f.take_errors());
  in.warehouse_id = *warehouse_id;
  in.product_id = *product_id;
  in.quantity = *quantity;
  in.unit_cost = unit_cost.value_or(0);
  auto ctx = books_context(req, s, in.opening);
  auto done = books::adjust_stock(ctx, in);
  if (!done) return done.error();
  const auto& a = done->record;
  // "adjusted" follows the delta rather than the request: a count of 5 where 5 were on hand gives
  // a delta of 0 and answers false. "entry" is null when the adjustment made no journal entry.
  return response::of_json(json{{"id", a.id},
                                {"warehouse_id", a.warehouse_id},
                                {"product_id", a.product_id},
                                {"direction", a.direction},
                                {"quantity", domain::thousandths_json(a.quantity)},
                                {"delta", domain::thousandths_json(a.delta)},
                                {"quantity_after", domain::thousandths_json(done->quantity_after)},
                                {"adjusted", a.delta != 0},
                                {"movement_id", or_null(a.movement_id)},
                                {"cost", domain::thousandths_json(done->cost)},
                                {"entry", done->entry_id ? json{{"entry_id", *done->entry_id},
                                                                {"entry_number", done->entry_number},
                                                                {"value", domain::thousandths_json(done->value)}}
                                                         : json(nullptr)}},
                           201);
}

// Header and line errors are gathered into one list, and transfer_stock runs only when that list
// is empty. A partly read transfer therefore never reaches the books.
handler_result transfer(const request& req, services& s) {
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  books::stock_transfer_input in;
  in.id = f.id("id");
  const auto from = f.id("from_warehouse_id"), to = f.id("to_warehouse_id");
  // When both warehouses are absent a single error is recorded, under from_warehouse_id, with a
  // message that covers both.
  if ((!from && !f.failed("from_warehouse_id")) || (!to && !f.failed("to_warehouse_id")))
    f.fail(!from ? "from_warehouse_id" : "to_warehouse_id", "اختر المستودعين");
  in.notes = f.text("notes", 500);
  const json* lines = f.raw("lines");
  // The size is checked before any line is read, so an oversized list costs one error and no work
  // per line.
  if (!lines || !lines->is_array() || lines->empty()) f.fail("lines", "أضف منتجاً");
  else if (lines->size() > 500) f.fail("lines", "الحد الأقصى 500 سطر");
  else
    for (std::size_t i = 0; i < lines->size(); ++i) {
      // Each line has its own reader with a path prefix, so a bad quantity in the third line is
      // reported as lines[2].quantity.
      field_reader l((*lines)[i], "lines[" + std::to_string(i) + "].");
      const auto product = l.id("product_id", true);
      const auto quantity = l.thousandths("quantity", false, 1, domain::max_thousandths);
      if (!quantity && !l.failed("quantity")) l.fail("quantity", "أدخل الكميات");
      // Moving the line's errors into f is what makes the f.ok() below cover the lines too;
      // without it a bad line would be dropped silently.
      for (auto& e : l.take_errors()) f.errors().push_back(std::move(e));
      if (product && quantity) in.lines.push_back({*product, *quantity});
    }
  if (!f.ok()) return invalid_fields(f.take_errors());
  in.from_warehouse_id = *from;
  in.to_warehouse_id = *to;
  auto ctx = books_context(req, s);
  auto id = books::transfer_stock(ctx, in);
  if (!id) return id.error();
  return response::of_json(json{{"id", *id}, {"lines", in.lines.size()}}, 201);
}

// A count sets the counted quantities; lines left out do not change.
handler_result count(const request& req, services& s) {
  // The work is done in two passes: the first reads and checks all lines, the second adjusts
  // stock. A malformed line thus stops the request before the first adjustment.
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  const auto warehouse = f.id("warehouse_id");
  if (!warehouse && !f.failed("warehouse_id")) f.fail("warehouse_id", "اختر المستودع");
  const auto notes = f.text("notes", 500);
  std::vector<std::pair<std::string, std::int64_t>> counted;
  const json* lines = f.raw("lines");
  if (!lines || !lines->is_array() || lines->empty()) f.fail("lines", "أضف منتجاً");
  else if (lines->size() > 5000) f.fail("lines", "الحد الأقصى 5000 سطر");
  else
    for (std::size_t i = 0; i < lines->size(); ++i) {
      field_reader l((*lines)[i], "lines[" + std::to_string(i) + "].");
      const auto product = l.id("product_id", true);
      // Unlike the quantity of a transfer line, 0 is accepted here and means that none were found.
      // Leaving the field out is an error, so an uncounted product cannot be taken for an empty
      // one.
      const auto quantity = l.thousandths("counted", true, 0, domain::max_thousandths);
      for (auto& e : l.take_errors()) f.errors().push_back(std::move(e));
      if (product && quantity) counted.emplace_back(*product, *quantity);
    }
  if (!f.ok()) return invalid_fields(f.take_errors());
  auto ctx = books_context(req, s);
  std::int64_t adjusted = 0;
  // Past f.ok() no line was skipped, so counted[i] is lines[i] of the body, and the error paths
  // below rely on that. A product sent twice is adjusted twice, in body order.
  for (std::size_t i = 0; i < counted.size(); ++i) {
    books::adjustment_input in;
    in.warehouse_id = *warehouse;
    in.product_id = counted[i].first;
    in.direction = "count";
    in.quantity = counted[i].second;
    in.notes = notes;
    auto done = books::adjust_stock(ctx, in);
    if (!done) {
      problem p = done.error();
      // adjust_stock knows nothing of the list and names plain fields, so the line is put in
      // front: "quantity" from the second line becomes "lines[1].quantity".
      for (auto& e : p.fields) e.path = "lines[" + std::to_string(i) + "]." + e.path;
      return p;
    }
    // Lines that matched the stock do not count as adjusted. Three lines of which one differed
    // answer adjusted_lines 1 and counted_lines 3.
    if (done->record.delta != 0) ++adjusted;
  }
  return response::of_json(json{{"adjusted_lines", adjusted}, {"counted_lines", counted.size()}});
}

struct level_filter {
  std::optional<std::string> warehouse_id;
};
// The list is marked whole, and levels accordingly supplies no count function, whereas movements
// supplies one beside its rows.
const list_shape<level_filter> level_list{.params = {id_param("warehouse_id", &level_filter::warehouse_id)},
                                          .whole = true};

handler_result levels(const request& req, services& s) {
  // The permission is tested here because the route names none; removing this test would leave
  // stock levels open to every caller the company access lets in.
  if (!can_read_stock(*req.company)) return forbidden();
  auto l = read_list(req, level_list);
  if (!l) return l.error();
  return answer_list<db::stock_level_row>(
      *l,
      {.rows =
           [&] { return stored(db::stock_repository(s.db()).levels(req.company->company.id, l->filter.warehouse_id)); },
       .row =
           [](const db::stock_level_row& lv) {
             // A warehouse minimum, when set, decides alone and is compared with this warehouse's
             // quantity. Otherwise the product's alert level is compared with product_qty. With
             // min_qty 5 and quantity 5 the row is low; with min_qty 0, an alert at 10 and
             // product_qty 12 it is not, even if this warehouse holds 0. With neither set, nothing
             // is low.
             const bool low = lv.min_qty > 0 ? lv.quantity <= lv.min_qty
                                             : lv.product_alert_at > 0 && lv.product_qty <= lv.product_alert_at;
             return json{{"product_id", lv.product_id},
                         {"product_name", lv.product_name},
                         {"product_name_ar", lv.product_name_ar},
                         {"product_code", or_null(lv.product_code)},
                         {"unit", lv.unit},
                         {"warehouse_id", lv.warehouse_id},
                         {"warehouse_name", lv.warehouse_name},
                         {"quantity", domain::thousandths_json(lv.quantity)},
                         {"min_qty", domain::thousandths_json(lv.min_qty)},
                         {"product_alert_at", domain::thousandths_json(lv.product_alert_at)},
                         {"is_low", low},
                         {"product_qty", domain::thousandths_json(lv.product_qty)}};
           }});
}

// The movement type is checked against the books' own list of types, so an unknown one is refused
// with a message instead of giving an empty list.
const list_shape<db::movement_filter> movement_list{
    {choice_param("movement_type", &db::movement_filter::movement_type,
                  {.message_ar = "نوع حركة غير معروف", .known = books::is_movement_type}),
     id_param("warehouse_id", &db::movement_filter::warehouse_id),
     id_param("product_id", &db::movement_filter::product_id), date_param("from", &db::movement_filter::from),
     date_param("to", &db::movement_filter::to)}};

// Rows and count are given the same company and filter, so the total describes the list being
// shown; a new filter belongs in movement_list, where both pick it up.
handler_result movements(const request& req, services& s) {
  auto l = read_list(req, movement_list);
  if (!l) return l.error();
  // The functions passed to answer_list capture this repository, the filter and the company by
  // reference, so they must run before the handler returns.
  db::stock_repository stock(s.db());
  const auto& company = req.company->company.id;
  return answer_list<db::stock_movement_record>(
      *l, {.rows = [&] { return stored(stock.movements(company, l->filter)); },
           .count = [&] { return stored(stock.count_movements(company, l->filter)); },
           .row =
               [](const db::stock_movement_record& m) {
                 return json{{"id", m.id},
                             {"created_at", iso_utc(m.created_at)},
                             {"movement_date", m.movement_date},
                             {"product_id", m.product_id},
                             {"product_name", m.product_name},
                             {"movement_type", m.movement_type},
                             {"movement_label_ar", books::movement_label_ar(m.movement_type)},
                             {"warehouse_id", m.warehouse_id},
                             {"warehouse_name", m.warehouse_name},
                             {"reference_type", or_null(m.reference_type)},
                             {"reference_id", or_null(m.reference_id)},
                             {"notes", or_null(m.notes)},
                             {"quantity", domain::thousandths_json(m.quantity)},
                             {"quantity_after", domain::thousandths_json(m.quantity_after)}};
               }});
}

// The only filter is one query parameter, so it is read directly with its own error list instead
// of through a list shape. The figures and their JSON both come from the books.
handler_result valuation(const request& req, services& s) {
  domain::field_errors errors;
  const auto warehouse = id_query(req, "warehouse_id", errors);
  if (!errors.empty()) return invalid_fields(std::move(errors));
  auto ctx = books_context(req, s);
  auto out = books::inventory_valuation_json(ctx, warehouse);
  if (!out) return out.error();
  return response::of_json(*out);
}

}  // namespace

void add_inventory_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"POST", base + "inventory/adjustments", adjust, access::company, "inventory.adjust", false, true});
  r.add({"POST", base + "inventory/transfers", transfer, access::company, "inventory.adjust", false, true});
  r.add({"POST", base + "inventory/counts", count, access::company, "inventory.adjust"});
  // No permission is named here because levels makes its own test with can_read_stock; the other
  // routes rely on the one they name.
  r.add({"GET", base + "stock-levels", levels, access::company});
  r.add({"GET", base + "stock-movements", movements, access::company, "inventory.view"});
  r.add({"GET", base + "reports/inventory-valuation", valuation, access::company, "inventory.view"});
}

}  // namespace qalamor::server::routes
