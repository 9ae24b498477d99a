// Products (goods tracked in stock, or services) and warehouses (one default).
#include <algorithm>
#include <map>

#include "common/crypto.hpp"
#include "common/text.hpp"
#include "common/time_text.hpp"
#include "db/catalog_repository.hpp"
#include "db/stock_repository.hpp"
#include "db/subscriptions_repository.hpp"
#include "domain/arabic_text.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"
#include "routes/books_common.hpp"
#include "routes/list_endpoint.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// Kept apart from the list of the same name in books_settings.cpp, so a new rate has to be added
// in both. The order does not matter here, since this list is only searched.
constexpr std::int64_t offered_rates[] = {0, 1, 4, 5, 8, 10, 16};

// Quantities and minimums are held as whole thousandths, so 2.5 units are stored as 2500.
json level_json(const db::stock_level_row& l) {
  return {{"warehouse_id", l.warehouse_id},
          {"name", l.warehouse_name},
          {"is_active", l.warehouse_active},
          {"quantity", domain::thousandths_json(l.quantity)},
          {"min_qty", domain::thousandths_json(l.min_qty)}};
}

// Puts the cost in unconditionally, so a caller has to pass the result through visible_product
// before it leaves the server. The per-warehouse list comes ready-made, because the single answer
// and the list page load it differently.
json product_json(const db::product_record& p, json by_warehouse) {
  return {{"id", p.id},
          {"type", p.type},
          {"name_ar", p.name_ar},
          {"name", p.name},
          {"code", or_null(p.code)},
          {"barcode", or_null(p.barcode)},
          {"category", or_null(p.category)},
          {"unit", p.unit},
          {"description", or_null(p.description)},
          {"price", domain::thousandths_json(p.price)},
          {"price_gross", or_null_money(p.price_gross)},
          {"price_includes_tax", p.price_includes_tax},
          {"tax_rate", p.tax_rate},
          {"tax_category", or_null(p.tax_category)},
          {"cost", domain::thousandths_json(p.cost)},
          {"track_stock", p.track_stock},
          {"stock_qty", domain::thousandths_json(p.stock_qty)},
          {"stock_alert_at", domain::thousandths_json(p.stock_alert_at)},
          {"stock_by_warehouse", std::move(by_warehouse)},
          {"options", json::array()},
          {"is_active", p.is_active},
          {"created_at", iso_utc(p.created_at)},
          {"updated_at", iso_utc(p.updated_at)}};
}

// The fields of a product body onto `p`; a PATCH reads only what it sends.
void read_product(field_reader& f, db::product_record& p, bool patch, const domain::company_record& company) {
  // A create reads the fields whether sent or not, so that defaults and required-field errors
  // apply, while a PATCH leaves unsent fields as stored. Problems go into the reader and p may be
  // left half changed, so a caller must test f.ok() before saving it. The order matters: the tax
  // rate and the tax-included flag are read before the price, which is computed from both, and the
  // rules that depend on the type come last.
  if (!patch || f.has("type")) p.type = f.one_of("type", {"product", "service"}).value_or(patch ? p.type : "product");
  if (!patch || f.has("name_ar"))
    if (auto v = f.text("name_ar", 200, true)) p.name_ar = *v;
  if (!patch || f.has("name"))
    if (auto v = f.text("name", 200, true)) p.name = *v;
  // For the optional texts a blank value in a PATCH clears what was stored, because the empty
  // result is assigned directly. The two names above are only replaced when a text was read.
  if (!patch || f.has("code")) p.code = f.text("code", 50);
  if (!patch || f.has("barcode")) p.barcode = f.text("barcode", 50);
  if (!patch || f.has("category")) p.category = f.text("category", 100);
  if (!patch || f.has("unit")) p.unit = f.text("unit", 20).value_or("قطعة");
  if (!patch || f.has("description")) p.description = f.text("description", 2000);
  if (!patch || f.has("tax_rate")) {
    const auto rate = f.integer("tax_rate", 0, 100);
    // The company's own default counts as offered even when it is not in the list, so a company
    // with a default of 7 can use 7 on its products.
    const bool offered =
        rate && (std::find(std::begin(offered_rates), std::end(offered_rates), *rate) != std::end(offered_rates) ||
                 *rate == company.default_tax_rate);
    // An unknown rate is refused first, then a rate other than 0 for an unregistered company. With
    // no rate given, a create takes the company's default, or 0 without registration, and a PATCH
    // keeps the stored rate.
    if (rate && !offered) f.fail("tax_rate", "نسبة ضريبة غير متاحة");
    else if (rate && *rate != 0 && !company.is_sales_tax_registered)
      f.fail("tax_rate", "الشركة غير مسجّلة بضريبة المبيعات");
    else if (rate) p.tax_rate = *rate;
    else if (!patch) p.tax_rate = company.is_sales_tax_registered ? company.default_tax_rate : 0;
  }
  if (!patch || f.has("tax_category")) {
    const auto category = f.one_of("tax_category", {"zero_rated", "exempt"});
    // Both words are accepted, but only zero_rated is stored. An exempt product is kept with no
    // category.
    p.tax_category = category && *category == "zero_rated" ? category : std::nullopt;
  }
  // Without sales tax registration the flag is stored as false whatever was sent, so the price is
  // then taken as it stands.
  if (!patch || f.has("price_includes_tax"))
    p.price_includes_tax = f.boolean("price_includes_tax").value_or(false) && company.is_sales_tax_registered;
  if (!patch || f.has("price")) {
    const json* raw = f.raw("price");
    // A missing, null or blank price gets its own message asking for one. Other values go on to
    // the number reader, which reports what it cannot accept.
    if (!raw || raw->is_null() || (raw->is_string() && text::trim(raw->get_ref<const std::string&>()).empty())) {
      f.fail("price", "أدخل السعر");
    } else if (auto price = f.thousandths("price", true, 0, domain::max_thousandths)) {
      if (p.price_includes_tax) {
        // The shelf price as typed; the price before tax is derived from it, to the fils.
        p.price_gross = *price;
        // At 16 percent a typed 11.600 is 11600 thousandths, and 11600 * 100 / 116 gives 10000,
        // which is 10.000 before tax. The 128-bit product keeps the multiplication by 100 from
        // overflowing.
        p.price = domain::round_div(static_cast<__int128>(*price) * 100, 100 + p.tax_rate);
      } else {
        p.price = *price;
        // Drops an earlier shelf price, so that a price before tax does not stand next to a gross
        // one it was not derived from.
        p.price_gross.reset();
      }
    }
  }
  // Goods are tracked unless the body says otherwise. For a service this is overridden below.
  if (!patch || f.has("track_stock")) p.track_stock = f.boolean("track_stock").value_or(true);
  if (!patch || f.has("stock_alert_at"))
    p.stock_alert_at = f.thousandths("stock_alert_at", false, 0, domain::max_thousandths).value_or(0);
  // Read only in a PATCH, so the flag in a create body has no effect.
  if (patch && f.has("is_active"))
    if (auto v = f.boolean("is_active", true)) p.is_active = *v;
  // Services keep no stock and carry no barcode.
  if (p.type == "service") {
    p.track_stock = false;
    p.barcode.reset();
  }
  // The category only explains a zero rate of a registered company. Checking it after the fields
  // are read also clears a stored category when a PATCH changes nothing but the rate.
  if (p.tax_rate != 0 || !company.is_sales_tax_registered) p.tax_category.reset();
}

result<void, problem> check_unique(services& s, field_reader& f, const db::product_record& p) {
  db::catalog_repository repo(s.db());
  for (const char* column : {"code", "barcode"}) {
    const auto& v = std::string_view(column) == "code" ? p.code : p.barcode;
    if (!v) continue;
    auto other = repo.product_with(p.company_id, column, *v, p.id);
    if (!other) return books::storage(other.error());
    if (*other)
      f.fail(column, std::string_view(column) == "code" ? "الرمز مستخدم لمنتج آخر" : "الباركود مستخدم لمنتج آخر");
  }
  return ok;
}

// A service's subscription periods (the lines editor offers them).
result<void, problem> add_periods(services& s, const std::string& company, json& product) {
  // Reads the type and id back from the finished JSON, so it has to run after product_json. Goods
  // are left without the service_periods key.
  if (product["type"] != "service") return ok;
  auto periods = db::subscriptions_repository(s.db()).periods_of(company, product["id"].get<std::string>());
  if (!periods) return books::storage(periods.error());
  json list = json::array();
  for (const auto& p : *periods)
    list.push_back({{"id", p.id},
                    {"name", p.name},
                    {"duration_months", p.duration_months},
                    {"price", domain::thousandths_json(p.price)},
                    {"is_active", p.is_active}});
  product["service_periods"] = std::move(list);
  return ok;
}

handler_result product_answer(const request& req, services& s, const std::string& company, const std::string& id,
                              int status) {
  // Reads the product back from storage, so create, change and stock-minimums answer with what was
  // saved, including values they did not set, such as the stock quantity.
  auto stored = db::catalog_repository(s.db()).find_product(company, id);
  if (!stored) return books::storage(stored.error());
  if (!*stored) return not_found();
  auto levels = db::stock_repository(s.db()).product_levels(company, id);
  if (!levels) return books::storage(levels.error());
  json by = json::array();
  // Level rows of a service or an untracked product are not shown, and the list stays empty.
  if ((*stored)->type == "product" && (*stored)->track_stock)
    for (const auto& l : *levels) by.push_back(level_json(l));
  json out = visible_product(product_json(**stored, std::move(by)), *req.company);
  if (auto r = add_periods(s, company, out); !r) return r.error();
  return response::of_json(out, status);
}

// The one product a typed or scanned code names: the product whose barcode equals it, else the
// one whose code does; a barcode several products share names none, and codes are then not
// consulted (the UI's exact code lookup).
result<std::optional<db::product_record>, problem> exact_product(db::catalog_repository& repo,
                                                                 const std::string& company, std::string_view q,
                                                                 std::optional<bool> active) {
  const std::string key = domain::code_text(q);
  // A query with nothing left after normalising must not be looked up, since it names no product.
  if (key.empty()) return std::optional<db::product_record>{};
  auto by_barcode = repo.with_code_key(company, "barcode", key, active);
  if (!by_barcode) return books::storage(by_barcode.error());
  // If two products share the barcode 123 and a third has the code 123, the result is none: the
  // shared barcode ends the search before codes are tried.
  if (!by_barcode->empty())
    return by_barcode->size() == 1 ? std::optional<db::product_record>{by_barcode->front()} : std::nullopt;
  auto by_code = repo.with_code_key(company, "code", key, active);
  if (!by_code) return books::storage(by_code.error());
  return by_code->size() == 1 ? std::optional<db::product_record>{by_code->front()} : std::nullopt;
}

// Ties each query parameter to the filter member it fills. The filter is then handed to both the
// rows and the count query, which keeps the total in line with the listed rows.
const list_shape<db::product_filter> product_list{
    {flag_param("active", &db::product_filter::active),
     choice_param("type", &db::product_filter::type,
                  {.values = {"product", "service"}, .message_ar = "القيمة product أو service"}),
     search_param(&db::product_filter::q)}};

handler_result list_products(const request& req, services& s) {
  auto l = read_list(req, product_list);
  if (!l) return l.error();
  const auto& f = l->filter;
  const auto& company = req.company->company.id;
  db::catalog_repository repo(s.db());
  // Quantities per warehouse of the listed goods, read once for the page.
  std::map<std::string, json> by_product;
  // The callbacks share by_product and the filter by reference. The prepare step fills the map for
  // the page's rows and the row step only looks it up, so prepare has to come first.
  return answer_list<db::product_record>(
      *l, {.rows = [&] { return stored(repo.products(company, f)); },
           .count = [&] { return stored(repo.count_products(company, f)); },
           .prepare = [&](const std::vector<db::product_record>& rows) -> result<void, problem> {
             std::vector<std::string> ids;
             for (const auto& p : rows) ids.push_back(p.id);
             auto levels = db::stock_repository(s.db()).levels_for(company, ids);
             if (!levels) return books::storage(levels.error());
             for (const auto& lv : *levels) {
               // Starts an empty array the first time a product appears and finds the same one
               // afterwards, so several warehouses of one product collect in one list.
               auto [it, fresh] = by_product.try_emplace(lv.product_id, json::array());
               it->second.push_back(level_json(lv));
             }
             return ok;
           },
           .row = [&](const db::product_record& p) -> result<json, problem> {
             // A product without level rows has no entry in the map and gets an empty array.
             auto it = by_product.find(p.id);
             json row =
                 visible_product(product_json(p, it == by_product.end() ? json::array() : it->second), *req.company);
             if (auto r = add_periods(s, company, row); !r) return r.error();
             return row;
           },
           // The first page of a search also names the product whose code or barcode is the query.
           .finish = [&](json& out) -> result<void, problem> {
             // Without a search, or on a later page, the exact_match key is left out. A null value
             // means that the lookup ran and named no product for this filter.
             if (!f.q || l->query.offset != 0) return ok;
             auto exact = exact_product(repo, company, *f.q, f.active);
             if (!exact) return exact.error();
             // The active filter is part of the lookup, but the type is compared only afterwards.
             // A barcode that names a service therefore gives null under a product filter, and the
             // code is not tried.
             if (*exact && (!f.type || (*exact)->type == *f.type)) {
               // The match may lie outside the rows of this page, so its levels are read here and
               // not taken from by_product.
               auto levels_of = db::stock_repository(s.db()).product_levels(company, (*exact)->id);
               if (!levels_of) return books::storage(levels_of.error());
               json by = json::array();
               if ((*exact)->type == "product" && (*exact)->track_stock)
                 for (const auto& lv : *levels_of) by.push_back(level_json(lv));
               out["exact_match"] = visible_product(product_json(**exact, std::move(by)), *req.company);
             } else {
               out["exact_match"] = nullptr;
             }
             return ok;
           }});
}

handler_result get_product(const request& req, services& s) {
  return product_answer(req, s, req.company->company.id, path_id(req), 200);
}

handler_result create_product(const request& req, services& s) {
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  db::product_record p;
  // The client may choose the id itself, and a random one is made only when none was read.
  const auto id = f.id("id");
  read_product(f, p, false, req.company->company);
  if (id) p.id = *id;
  else if (auto made = crypto::random_uuid()) p.id = *made;
  else return internal_error();
  p.company_id = req.company->company.id;
  // Runs after the id and company are set, because the lookup needs both, and before the f.ok()
  // test, so clashes are reported together with the other field errors.
  if (auto r = check_unique(s, f, p); !r) return r.error();
  if (!f.ok()) return invalid_fields(f.take_errors());
  p.created_at = p.updated_at = s.now();
  if (auto w = db::catalog_repository(s.db()).insert(p); !w) return books::storage(w.error());
  return product_answer(req, s, p.company_id, p.id, 201);
}

handler_result change_product(const request& req, services& s) {
  db::catalog_repository repo(s.db());
  auto found = repo.find_product(req.company->company.id, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  db::product_record p = **found;
  read_product(f, p, true, req.company->company);
  // The cost is handled outside read_product, so it can be corrected in a PATCH but a create does
  // not take one from the body.
  std::int64_t cost = (*found)->cost;
  if (f.has("cost")) cost = f.thousandths("cost", true, 0, domain::max_thousandths).value_or(cost);
  // A service keeps no stock, so the change of type would strand the quantity. The test is for any
  // value other than zero, so a negative quantity blocks it too.
  if ((*found)->type == "product" && p.type == "service" && (*found)->stock_qty != 0)
    f.fail("type", "للمنتج كمية في المخزون — صفّرها بتسوية قبل جعله خدمة");
  if (auto r = check_unique(s, f, p); !r) return r.error();
  if (!f.ok()) return invalid_fields(f.take_errors());
  p.updated_at = s.now();
  if (auto w = repo.update(p); !w) return books::storage(w.error());
  // A hand correction of the weighted-average cost.
  if (cost != (*found)->cost)
    if (auto w = repo.set_cost(p.company_id, p.id, cost, s.now()); !w) return books::storage(w.error());
  return product_answer(req, s, p.company_id, p.id, 200);
}

// The company-wide alert quantity and, with several warehouses, one minimum per warehouse.
handler_result stock_minimums(const request& req, services& s) {
  db::catalog_repository repo(s.db());
  auto found = repo.find_product(req.company->company.id, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  db::product_record p = **found;
  if (f.has("stock_alert_at"))
    p.stock_alert_at = f.thousandths("stock_alert_at", true, 0, domain::max_thousandths).value_or(p.stock_alert_at);
  // Gathered first and written only after the whole body has been accepted, so a wrong entry near
  // the end leaves the earlier minimums unchanged.
  std::vector<std::pair<std::string, std::int64_t>> minimums;
  if (const json* list = f.raw("warehouses"); list && !list->is_null()) {
    // The size limit also bounds the work, since each entry with an id costs one warehouse lookup.
    if (!list->is_array() || list->size() > 500) f.fail("warehouses", "قائمة غير صالحة");
    else
      for (std::size_t i = 0; i < list->size(); ++i) {
        // Each entry has a reader of its own whose prefix carries the position, so an error in the
        // second one is reported under warehouses[1].
        field_reader w((*list)[i], "warehouses[" + std::to_string(i) + "].");
        const auto id = w.id("warehouse_id", true);
        const auto min = w.thousandths("min_qty", true, 0, domain::max_thousandths);
        if (id) {
          auto known = repo.find_warehouse(p.company_id, *id);
          if (!known) return books::storage(known.error());
          if (!*known) w.fail("warehouse_id", "المستودع غير موجود");
        }
        // The entry's errors are moved to the main reader, because the f.ok() test below sees only
        // that one.
        for (auto& e : w.take_errors()) f.errors().push_back(std::move(e));
        if (id && min) minimums.emplace_back(*id, *min);
      }
  }
  if (!f.ok()) return invalid_fields(f.take_errors());
  p.updated_at = s.now();
  if (auto w = repo.update(p); !w) return books::storage(w.error());
  db::stock_repository stock(s.db());
  // Applied in the order sent, so of two entries for the same warehouse the later is written last.
  for (const auto& [warehouse, min] : minimums)
    if (auto w = stock.set_min_qty(p.company_id, p.id, warehouse, min); !w) return books::storage(w.error());
  return product_answer(req, s, p.company_id, p.id, 200);
}

// The same text goes out under both name and name_ar.
json warehouse_json(const db::warehouse_record& w) {
  return {{"id", w.id},
          {"name", w.name_ar},
          {"name_ar", w.name_ar},
          {"code", or_null(w.code)},
          {"location", or_null(w.location)},
          {"notes", or_null(w.notes)},
          {"is_active", w.is_active},
          {"is_default", w.is_default}};
}

// Looks up the warehouse of the path within the request's company, so an id that belongs to
// another company is answered as not found. The change, default and activation handlers all start
// here.
result<db::warehouse_record, problem> find_warehouse(services& s, const request& req) {
  auto found = db::catalog_repository(s.db()).find_warehouse(req.company->company.id, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  return **found;
}

// Follows the same rule as read_product: a create reads all four fields, a PATCH only the sent
// ones, and a blank code, location or note clears the stored one.
void read_warehouse(field_reader& f, db::warehouse_record& w, bool patch) {
  if (!patch || f.has("name_ar"))
    if (auto v = f.text("name_ar", 100, true)) w.name_ar = *v;
  if (!patch || f.has("code")) w.code = f.text("code", 20);
  if (!patch || f.has("location")) w.location = f.text("location", 200);
  if (!patch || f.has("notes")) w.notes = f.text("notes", 1000);
}

result<void, problem> check_warehouse_code(services& s, field_reader& f, const db::warehouse_record& w) {
  // Warehouses without a code do not clash with each other, so there is nothing to look up.
  if (!w.code) return ok;
  auto other = db::catalog_repository(s.db()).warehouse_with_code(w.company_id, *w.code, w.id);
  if (!other) return books::storage(other.error());
  if (*other) f.fail("code", "الرمز مستخدم لمستودع آخر");
  return ok;
}

// GET warehouses: default first; `active=true` for pickers; each with the goods it holds
// (`items`, products with a quantity other than zero) and their value at cost (`value`).
struct warehouse_filter {
  std::optional<bool> active;
};
const list_shape<warehouse_filter> warehouse_list{.params = {flag_param("active", &warehouse_filter::active)},
                                                  .whole = true};

handler_result list_warehouses(const request& req, services& s) {
  auto l = read_list(req, warehouse_list);
  if (!l) return l.error();
  const auto& company = req.company->company.id;
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> held;  // items, value
  return answer_list<db::warehouse_record>(
      *l, {.rows = [&]() -> result<std::vector<db::warehouse_record>, problem> {
             auto rows = stored(db::catalog_repository(s.db()).warehouses(company));
             // The filter is applied in memory after the company's warehouses are loaded. The rows
             // are tested first because the query may have failed.
             if (rows && l->filter.active)
               std::erase_if(*rows, [&](const db::warehouse_record& w) { return w.is_active != *l->filter.active; });
             return rows;
           },
           .prepare = [&](const std::vector<db::warehouse_record>&) -> result<void, problem> {
             // Reads the levels of the whole company in one query and sums them per warehouse.
             // Warehouses removed by the filter are summed too, but no row asks for them.
             auto levels = db::stock_repository(s.db()).levels(company, std::nullopt);
             if (!levels) return books::storage(levels.error());
             for (const auto& lv : *levels) {
               auto& h = held[lv.warehouse_id];
               // Counts products, not units, and a negative quantity counts as held. Levels of 3,
               // 0 and -1 give two items.
               if (lv.quantity != 0) ++h.first;
               // The sum is checked for overflow, so a total that does not fit ends the request
               // with an error instead of wrapping round to a wrong value.
               if (!domain::add_checked(h.second, domain::value_of(lv.quantity, lv.cost)))
                 return books::sum_too_large();
             }
             return ok;
           },
           .row =
               [&](const db::warehouse_record& w) {
                 json row = warehouse_json(w);
                 const auto it = held.find(w.id);
                 // A warehouse without level rows is missing from the map and shows zero items and
                 // zero value.
                 row["items"] = it == held.end() ? 0 : it->second.first;
                 row["value"] = domain::thousandths_json(it == held.end() ? 0 : it->second.second);
                 return row;
               }});
}

handler_result create_warehouse(const request& req, services& s) {
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  db::warehouse_record w;
  const auto id = f.id("id");
  read_warehouse(f, w, false);
  if (id) w.id = *id;
  else if (auto made = crypto::random_uuid()) w.id = *made;
  else return internal_error();
  w.company_id = req.company->company.id;
  if (auto r = check_warehouse_code(s, f, w); !r) return r.error();
  if (!f.ok()) return invalid_fields(f.take_errors());
  db::catalog_repository repo(s.db());
  auto existing = repo.warehouses(w.company_id);
  if (!existing) return books::storage(existing.error());
  // True for a company's first warehouse, because none_of over an empty list holds. While another
  // default exists the new warehouse is an ordinary one, and make_default is the way to move the
  // role.
  w.is_default = std::none_of(existing->begin(), existing->end(), [](const auto& x) { return x.is_default; });
  w.created_at = w.updated_at = s.now();
  if (auto r = repo.insert(w); !r) return books::storage(r.error());
  return response::of_json(warehouse_json(w), 201);
}

handler_result change_warehouse(const request& req, services& s) {
  auto found = find_warehouse(s, req);
  if (!found) return found.error();
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  db::warehouse_record w = *found;
  read_warehouse(f, w, true);
  if (auto r = check_warehouse_code(s, f, w); !r) return r.error();
  if (!f.ok()) return invalid_fields(f.take_errors());
  w.updated_at = s.now();
  if (auto r = db::catalog_repository(s.db()).update(w); !r) return books::storage(r.error());
  return response::of_json(warehouse_json(w));
}

// Together with set_active this keeps the default warehouse active: an inactive one cannot become
// the default, and the default cannot be switched off.
handler_result make_default(const request& req, services& s) {
  auto found = find_warehouse(s, req);
  if (!found) return found.error();
  if (!found->is_active) return business_rule("WAREHOUSE_INACTIVE", "فعّل المستودع قبل أن تجعله الرئيسي.");
  if (auto r = db::catalog_repository(s.db()).make_default(found->company_id, found->id, s.now()); !r)
    return books::storage(r.error());
  // The write went to storage only, so the loaded record is updated by hand for the answer.
  found->is_default = true;
  return response::of_json(warehouse_json(*found));
}

// Serves both the activate and deactivate routes. Repeating a request for the state the warehouse
// already has is accepted and only renews updated_at.
handler_result set_active(const request& req, services& s, bool active) {
  auto found = find_warehouse(s, req);
  if (!found) return found.error();
  if (!active && found->is_default)
    return business_rule("WAREHOUSE_DEFAULT", "المستودع الرئيسي لا يُوقَف — اجعل مستودعاً آخر الرئيسي أولاً.");
  found->is_active = active;
  found->updated_at = s.now();
  if (auto r = db::catalog_repository(s.db()).update(*found); !r) return books::storage(r.error());
  return response::of_json(warehouse_json(*found));
}

}  // namespace

// Reading warehouses takes products.view, so roles that only pick one in a form can list them,
// while changing them takes inventory.edit. Cost is not guarded by these route rights but removed
// from the answer by visible_product.
void add_catalog_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"GET", base + "products", list_products, access::company, "products.view"});
  r.add({"POST", base + "products", create_product, access::company, "products.create", false, true});
  r.add({"GET", base + "products/{id}", get_product, access::company, "products.view"});
  r.add({"PATCH", base + "products/{id}", change_product, access::company, "products.edit"});
  r.add({"PUT", base + "products/{id}/stock-minimums", stock_minimums, access::company, "products.edit"});
  r.add({"GET", base + "warehouses", list_warehouses, access::company, "products.view"});
  r.add({"POST", base + "warehouses", create_warehouse, access::company, "inventory.edit", false, true});
  r.add({"PATCH", base + "warehouses/{id}", change_warehouse, access::company, "inventory.edit"});
  r.add({"POST", base + "warehouses/{id}/default", make_default, access::company, "inventory.edit"});
  // A handler takes only the request and the services, so a small lambda supplies the flag that
  // set_active needs.
  r.add({"POST", base + "warehouses/{id}/deactivate",
         [](const request& req, services& s) { return set_active(req, s, false); }, access::company, "inventory.edit"});
  r.add({"POST", base + "warehouses/{id}/activate",
         [](const request& req, services& s) { return set_active(req, s, true); }, access::company, "inventory.edit"});
}

}  // namespace qalamor::server::routes
