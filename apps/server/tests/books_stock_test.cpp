// Products, warehouses, inventory adjustments, stock levels and movements, and the
// valuation of stock at weighted-average cost against the books' inventory (1140).
#include <gtest/gtest.h>

#include "books/ledger.hpp"
#include "books/posting_rules.hpp"
#include "books/stock.hpp"
#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

using stock = books_test;

// Each request goes through the API and the reply is checked, so the later steps lean on rows
// created earlier: the refusals need the oil's code and barcode, and the counts at the end need
// exactly one good and one service. A trailing role name on a call sends it as that role.
TEST_F(stock, products_are_goods_or_services_with_a_price_before_tax) {
  // With price_includes_tax set, the 1.16 is a shelf price holding 16% tax, so the stored price is
  // 1.16 / 1.16 = 1. No type is sent, and the product comes back as one whose stock is tracked.
  auto made = post("products", {{"id", new_uuid()},
                                {"name_ar", "زيت زيتون"},
                                {"name", "Olive oil"},
                                {"code", "OIL-1"},
                                {"barcode", "6251234567892"},
                                {"price", 1.16},
                                {"price_includes_tax", true},
                                {"tax_rate", 16},
                                {"unit", "لتر"}});
  ASSERT_EQ(made.status, 201) << made.raw.body;
  EXPECT_EQ(made.body["price"], 1);           // derived from the shelf price, to the fils
  EXPECT_EQ(made.body["price_gross"], 1.16);  // kept as typed
  EXPECT_EQ(made.body["track_stock"], true);
  EXPECT_EQ(made.body["cost"], 0);
  // A tracked product lists the company's warehouse from the start, before any stock has moved.
  EXPECT_EQ(made.body["stock_by_warehouse"].size(), 1u);

  // A service does not track stock and comes back without the barcode it was sent. The unit is
  // left out here, so line by line the reply also shows the default unit.
  auto service = post("products", {{"name_ar", "توصيل"},
                                   {"name", "Delivery"},
                                   {"type", "service"},
                                   {"price", 2},
                                   {"barcode", "123"},
                                   {"tax_rate", 0},
                                   {"tax_category", "zero_rated"}});
  ASSERT_EQ(service.status, 201) << service.raw.body;
  EXPECT_EQ(service.body["track_stock"], false);
  EXPECT_EQ(service.body["barcode"], nullptr);
  EXPECT_EQ(service.body["tax_category"], "zero_rated");
  EXPECT_EQ(service.body["unit"], "قطعة");

  struct row {
    json body;
    std::vector<std::string> fields;
  };
  // Each row breaks a single rule. The first two collide with the oil's code and barcode, so they
  // depend on the product made above. A tax rate of 7 is refused although 16 and 0 were accepted.
  const row refused[] = {
      {{{"name_ar", "مكرر"}, {"name", "Dup"}, {"code", "OIL-1"}, {"price", 1}}, {"code"}},
      {{{"name_ar", "مكرر"}, {"name", "Dup"}, {"barcode", "6251234567892"}, {"price", 1}}, {"barcode"}},
      {{{"name_ar", "بلا سعر"}, {"name", "No price"}}, {"price"}},
      {{{"name", "No Arabic"}, {"price", 1}}, {"name_ar"}},
      {{{"name_ar", "نسبة"}, {"name", "Rate"}, {"price", 1}, {"tax_rate", 7}}, {"tax_rate"}},
      {{{"name_ar", "سالب"}, {"name", "Neg"}, {"price", -1}}, {"price"}},
  };
  for (const auto& r : refused) {
    auto res = post("products", r.body);
    EXPECT_EQ(res.status, 422) << r.body.dump();
    // The complete list of paths is compared, not just the first, so an extra complaint about a
    // field that was fine fails the row as well.
    std::vector<std::string> got;
    for (const auto& f : res.body["fields"]) got.push_back(f["path"]);
    EXPECT_EQ(got, r.fields) << r.body.dump() << res.raw.body;
  }
  // A refused duplicate that had been stored would carry OIL-1 too and raise this total to 2.
  EXPECT_EQ(get("products?q=OIL").body["total"], 1);
  EXPECT_EQ(get("products?type=service").body["total"], 1);
  const std::string id = made.body["id"];
  // A partial change: only cost and is_active are sent. With the oil switched off, the delivery
  // service is the one active product left, hence the total of 1 below.
  auto changed = patch("products/" + id, {{"cost", 0.7}, {"is_active", false}});
  EXPECT_EQ(changed.body["cost"], 0.7);
  EXPECT_EQ(get("products?active=true").body["total"], 1);
  // A cashier may read products but not create them. The body posted next has all it needs, so the
  // 403 comes from the role.
  EXPECT_EQ(get("products", "cashier").status, 200);
  EXPECT_EQ(post("products", {{"name_ar", "س"}, {"name", "s"}, {"price", 1}}, "cashier").status, 403);
}

// The order of calls matters. The default warehouse cannot be switched off, so the default moves
// to the second one first; then the old one can be switched off, and while it is off it cannot
// become the default again.
TEST_F(stock, warehouses_keep_one_default) {
  // The id is kept because main_warehouse() looks up the current default, which is a different
  // warehouse after the switch below.
  const std::string main = main_warehouse();
  auto second = post("warehouses", {{"id", new_uuid()}, {"name_ar", "مستودع الزرقاء"}, {"code", "ZRQ"}});
  ASSERT_EQ(second.status, 201) << second.raw.body;
  EXPECT_EQ(second.body["is_default"], false);
  // No name was sent, so it takes the value of name_ar.
  EXPECT_EQ(second.body["name"], "مستودع الزرقاء");
  // Warehouse codes are unique: a second ZRQ is a field error, not a conflict.
  EXPECT_EQ(post("warehouses", {{"name_ar", "آخر"}, {"code", "ZRQ"}}).status, 422);
  const std::string id = second.body["id"];
  EXPECT_EQ(post("warehouses/" + main + "/deactivate", json::object()).body["reason"], "WAREHOUSE_DEFAULT");
  // The steps after this need the default to have moved, so a failure stops the test here.
  ASSERT_EQ(post("warehouses/" + id + "/default", json::object()).status, 200);
  EXPECT_EQ(main_warehouse(), id);
  EXPECT_EQ(post("warehouses/" + main + "/deactivate", json::object()).status, 200);
  EXPECT_EQ(post("warehouses/" + main + "/default", json::object()).body["reason"], "WAREHOUSE_INACTIVE");
  EXPECT_EQ(post("warehouses/" + main + "/activate", json::object()).body["is_active"], true);
  EXPECT_EQ(patch("warehouses/" + id, {{"location", "الزرقاء — المنطقة الحرة"}}).body["location"],
            "الزرقاء — المنطقة الحرة");
  EXPECT_EQ(post("warehouses", {{"name_ar", "س"}}, "sales").status, 403);
}

// The directions in and out are relative, while count states the quantity found and the movement
// is the difference. The steps run in sequence on one product, each starting from the quantity the
// one before it left.
TEST_F(stock, adjustments_move_quantities_and_record_each_movement) {
  const std::string product = add_good("أرز بسمتي 5 كغم", 6.5);
  const std::string warehouse = main_warehouse();
  // Every call sends a new id, so the two equal counts below are two separate requests.
  const auto adjust = [&](std::string direction, double quantity) {
    return post("inventory/adjustments", {{"id", new_uuid()},
                                          {"warehouse_id", warehouse},
                                          {"product_id", product},
                                          {"direction", direction},
                                          {"quantity", quantity},
                                          {"notes", "تالف — رطوبة"}});
  };
  struct step {
    std::string direction;
    double quantity;
    int status;
    double after;
  };
  // Traced: 0 + 10.5 = 10.5, less 2.25 is 8.25, counted as 8 gives a movement of -0.25, and the
  // same count again changes nothing. Taking out 9 of 8 is a conflict with the stock, while a
  // quantity of 0 is an invalid field, so the statuses differ.
  const step steps[] = {
      {"in", 10.5, 201, 10.5}, {"out", 2.25, 201, 8.25}, {"count", 8, 201, 8},
      {"count", 8, 201, 8},    {"out", 9, 409, 8},       {"out", 0, 422, 8},
  };
  for (const auto& s : steps) {
    auto res = adjust(s.direction, s.quantity);
    EXPECT_EQ(res.status, s.status) << s.direction << " " << s.quantity << " " << res.raw.body;
    if (s.status == 409) {
      EXPECT_EQ(res.body["reason"], "INSUFFICIENT_STOCK");
      EXPECT_EQ(res.body["available"], 8);
      EXPECT_EQ(res.body["required"], 9);
    }
    // Read back after refused steps too, where the quantity has to stay at 8.
    EXPECT_EQ(get("products/" + product).body["stock_qty"], s.after);
  }
  auto moves = get("stock-movements?product_id=" + product);
  ASSERT_EQ(moves.body["total"], 3);  // an unchanged count moves nothing
  // The list is newest first, so index 0 is the count and index 2 the opening 10.5. The signed
  // quantity gives the direction: 8 - 8.25 = -0.25.
  const json& newest = moves.body["data"][0];
  EXPECT_EQ(newest["movement_type"], "count");
  EXPECT_EQ(newest["quantity"], -0.25);
  EXPECT_EQ(newest["quantity_after"], 8);
  EXPECT_EQ(newest["reference_type"], "inventory_adjustment");
  EXPECT_EQ(moves.body["data"][2]["quantity"], 10.5);
  // Both in and out are recorded as adjustment; a count has its own type and is left out of this
  // total.
  EXPECT_EQ(get("stock-movements?movement_type=adjustment").body["total"], 2);
  // An unknown filter value is an error, so a mistyped type does not look like an empty history.
  EXPECT_EQ(get("stock-movements?movement_type=bogus").status, 422);

  // The setting lifts the stock check. The same request for 9 that was refused above now goes
  // through and leaves 8 - 9 = -1.
  set_tax({{"allow_negative_stock", true}});
  EXPECT_EQ(adjust("out", 9).status, 201);
  auto levels = get("stock-levels?warehouse_id=" + warehouse);
  ASSERT_EQ(levels.body["data"].size(), 1u);
  EXPECT_EQ(levels.body["data"][0]["quantity"], -1);
  EXPECT_EQ(levels.body["data"][0]["product_name_ar"], "أرز بسمتي 5 كغم");
  // Movements only move quantities: nothing reached the journal.
  EXPECT_EQ(get("journal-entries").body["total"], 0);

  const std::string service =
      post("products", {{"name_ar", "تركيب"}, {"name", "Fitting"}, {"type", "service"}, {"price", 5}}).body["id"];
  auto refused = post("inventory/adjustments",
                      {{"warehouse_id", warehouse}, {"product_id", service}, {"direction", "in"}, {"quantity", 1}});
  EXPECT_EQ(refused.body["fields"][0]["message"], "اختر منتجاً (لا خدمة)");
  // With warehouse and product both missing, the reply reports the two fields together instead of
  // stopping at the first.
  EXPECT_EQ(post("inventory/adjustments", {{"direction", "in"}, {"quantity", 1}}).body["fields"].size(), 2u);
  EXPECT_EQ(
      post("inventory/adjustments",
           {{"warehouse_id", warehouse}, {"product_id", product}, {"direction", "in"}, {"quantity", 1}}, "storekeeper")
          .status,
      403);  // the role table gives storekeepers inventory.view only
}

// Transfers shift stock between warehouses and counts correct it. Neither touches the ledger,
// which is checked by comparing the trial balance and the number of entries before and after.
TEST_F(stock, transfers_and_counts_move_quantities_without_an_entry) {
  const std::string main = main_warehouse();
  const std::string second = post("warehouses", {{"name_ar", "مستودع العقبة"}}).body["id"];
  const std::string rice = add_good("أرز", 6.5), tea = add_good("شاي", 3);
  ASSERT_EQ(opening_stock(rice, main, 30, 4).status, 201);
  ASSERT_EQ(opening_stock(tea, main, 10, 2).status, 201);
  // Taken after the opening stock, because that does post to the ledger; an earlier snapshot would
  // differ for that reason alone.
  const json before = trial_balance();
  const auto entries = get("journal-entries").body["total"];
  struct row {
    json body;
    int status;
    // Left empty for the row whose refusal is not about a field; the loop then checks the status
    // alone.
    std::string path;
  };
  // Same warehouse on both sides, no lines, a product repeated within one transfer, and more tea
  // than the 10 in stock. Line indexes in paths count from zero, so the repeated product is
  // reported at lines[1].
  const row refused[] = {
      {{{"from_warehouse_id", main}, {"to_warehouse_id", main}, {"lines", {{{"product_id", rice}, {"quantity", 1}}}}},
       422,
       "to_warehouse_id"},
      {{{"from_warehouse_id", main}, {"to_warehouse_id", second}, {"lines", json::array()}}, 422, "lines"},
      {{{"from_warehouse_id", main},
        {"to_warehouse_id", second},
        {"lines", {{{"product_id", rice}, {"quantity", 1}}, {{"product_id", rice}, {"quantity", 2}}}}},
       422,
       "lines[1].product_id"},
      // The tea line fails after the rice line moved: nothing of the transfer stays.
      {{{"from_warehouse_id", main},
        {"to_warehouse_id", second},
        {"lines", {{{"product_id", rice}, {"quantity", 5}}, {{"product_id", tea}, {"quantity", 11}}}}},
       409,
       ""},
  };
  for (const auto& r : refused) {
    auto res = post("inventory/transfers", r.body);
    EXPECT_EQ(res.status, r.status) << r.body.dump() << res.raw.body;
    if (!r.path.empty()) {
      EXPECT_EQ(res.body["fields"][0]["path"], r.path);
    }
  }
  // Had the failed transfer kept its rice line, this would read 25.
  EXPECT_EQ(get("products/" + rice).body["stock_by_warehouse"][0]["quantity"], 30);
  auto moved = post("inventory/transfers", {{"id", new_uuid()},
                                            {"from_warehouse_id", main},
                                            {"to_warehouse_id", second},
                                            {"lines", {{{"product_id", rice}, {"quantity", 12.5}}}},
                                            {"notes", "تزويد الفرع"}});
  ASSERT_EQ(moved.status, 201) << moved.raw.body;
  auto levels = get("stock-levels?warehouse_id=" + second);
  ASSERT_EQ(levels.body["data"].size(), 1u);
  EXPECT_EQ(levels.body["data"][0]["quantity"], 12.5);
  // The row carries two figures: quantity is this warehouse's 12.5, and product_qty is the 30 held
  // across both.
  EXPECT_EQ(levels.body["data"][0]["product_qty"], 30);
  EXPECT_EQ(get("stock-movements?movement_type=transfer_out").body["data"][0]["quantity"], -12.5);

  // Counting sets quantities; a count that matches moves nothing.
  auto counted = post("inventory/counts",
                      {{"warehouse_id", main},
                       {"lines", {{{"product_id", rice}, {"counted", 17.5}}, {{"product_id", tea}, {"counted", 9}}}},
                       {"notes", "جرد نهاية الشهر"}});
  ASSERT_EQ(counted.status, 200) << counted.raw.body;
  // Rice was counted at 17.5, which is what the transfer left (30 - 12.5), so only the tea line, 9
  // against 10, is adjusted.
  EXPECT_EQ(counted.body["adjusted_lines"], 1);
  EXPECT_EQ(get("products/" + tea).body["stock_qty"], 9);
  EXPECT_EQ(post("inventory/counts", {{"warehouse_id", main}, {"lines", {{{"product_id", tea}, {"counted", 9}}}}})
                .body["adjusted_lines"],
            0);
  // One unit of tea with a cost of 2 was counted away, yet the balances are the same as before:
  // the count changes stock and valuation, not accounts.
  EXPECT_EQ(trial_balance(), before);
  EXPECT_EQ(get("journal-entries").body["total"], entries);

  // Two levels of minimum go in one request: stock_alert_at for the product as a whole and min_qty
  // for a single warehouse. The reply lists the warehouses, so the loop picks the row by id.
  auto minimums = t.call("PUT", path("products/" + tea + "/stock-minimums"),
                         {{"stock_alert_at", 12}, {"warehouses", {{{"warehouse_id", second}, {"min_qty", 3}}}}},
                         bearer(tokens["owner"]));
  ASSERT_EQ(minimums.status, 200) << minimums.raw.body;
  EXPECT_EQ(minimums.body["stock_alert_at"], 12);
  for (const auto& w : minimums.body["stock_by_warehouse"]) {
    if (w["warehouse_id"] == second) {
      EXPECT_EQ(w["min_qty"], 3);
    }
  }
}

// Opening stock is the one step here that raises both the valuation and account 1140. A later lot
// makes them differ by rounding, and the sale then lowers the valuation but not the account.
TEST_F(stock, opening_stock_makes_1140_equal_the_valuation_and_a_sale_leaves_both_alone) {
  const std::string main = main_warehouse();
  const std::string second = post("warehouses", {{"name_ar", "مستودع إربد"}}).body["id"];
  const std::string rice = add_good("أرز", 6.5), sugar = add_good("سكر", 1.2), tea = add_good("شاي", 3.75);
  struct row {
    std::string product, warehouse;
    double quantity, unit_cost;
  };
  // Rice opens in two warehouses at the same cost, so its average stays 4.25.
  const row openings[] = {
      {rice, main, 40, 4.25},
      {rice, second, 12, 4.25},
      {sugar, main, 100.5, 0.833},
      {tea, second, 7, 2.111},
  };
  for (const auto& o : openings) {
    auto res = opening_stock(o.product, o.warehouse, o.quantity, o.unit_cost);
    ASSERT_EQ(res.status, 201) << res.raw.body;
  }
  auto valuation = get("reports/inventory-valuation");
  ASSERT_EQ(valuation.status, 200) << valuation.raw.body;
  // Values are summed as whole thousandths so that adding doubles cannot blur the comparison.
  // Sugar comes to 83.7165 and is rounded in its row to 83.717.
  std::int64_t from_rows = 0;
  for (const auto& r : valuation.body["rows"]) from_rows += std::llround(r["value"].get<double>() * 1000);
  // Quantities times each product's cost: 52 × 4.25 + 100.5 × 0.833 + 7 × 2.111.
  EXPECT_EQ(from_rows, 221000 + 83717 + 14777);
  EXPECT_EQ(valuation.body["total"], 319.494);
  EXPECT_EQ(account("1140")["current_balance"], 319.494);
  EXPECT_EQ(valuation.body["ledger_inventory"], 319.494);
  EXPECT_EQ(valuation.body["ledger_difference"], 0);
  EXPECT_EQ(valuation.body["by_warehouse"].size(), 2u);
  // Narrowed to one warehouse, the report gives no ledger figure; 1140 matched the total over
  // both.
  EXPECT_EQ(get("reports/inventory-valuation?warehouse_id=" + second).body["ledger_inventory"], nullptr);

  // A second lot at another cost averages the cost to the fils: (7 × 2.111 + 3 × 2.5) / 10 = 2.2277.
  ASSERT_EQ(opening_stock(tea, main, 3, 2.5).status, 201);
  EXPECT_EQ(get("products/" + tea).body["cost"], 2.228);
  valuation = get("reports/inventory-valuation");
  EXPECT_EQ(valuation.body["total"], 326.997);             // 319.494 − 14.777 + 10 × 2.228
  EXPECT_EQ(account("1140")["current_balance"], 326.994);  // 319.494 + 3 × 2.5
  // The valuation has tea at 10 × 2.228 = 22.280, while the account holds the amounts posted,
  // 14.777 + 7.5 = 22.277.
  EXPECT_EQ(valuation.body["ledger_difference"], 0.003);   // the average cost's rounding

  // A cash sale of 5 bags of rice through the posting seam and a stock movement.
  const std::string box_ledger = cash_box()["account_id"];
  const json before_1140 = account("1140")["current_balance"];
  // Posting and movement are two separate calls on the same context; posting the invoice does not
  // move stock by itself. A failed ASSERT in here leaves the lambda, not the test body around it.
  books_write([&](books::context& ctx) {
    // Amounts at this level are whole thousandths: 5 bags × 6.5 = 32500, and 16% of that is 5200.
    books::sales_invoice_doc doc{new_uuid(),   "INV-TEST-1",         "2026-09-21",       "",
                                 std::nullopt, {"cash", box_ledger}, {{16, 32500, 5200}}};
    auto posted = books::post(ctx, books::sales_invoice_posting(doc));
    ASSERT_TRUE(posted) << posted.error().code;
    // The quantity is signed and in thousandths, so -5000 takes out five bags and 40 - 5 leaves
    // 35000 in the main warehouse.
    auto moved =
        books::move_stock(ctx, {rice, main, "sale", -5000, std::string("invoice"), doc.id, std::nullopt, "2026-09-21"});
    ASSERT_TRUE(moved) << moved.error().code;
    // The result wraps a value that may itself be empty, so both layers are checked before
    // quantity_after is read.
    ASSERT_TRUE(*moved);
    EXPECT_EQ((*moved)->quantity_after, 35000);
  });
  // Both warehouses together: 40 + 12 - 5.
  EXPECT_EQ(get("products/" + rice).body["stock_qty"], 47);
  EXPECT_EQ(get("products/" + rice).body["cost"], 4.25);
  EXPECT_EQ(account("1140")["current_balance"], before_1140);
  // Balances are debit less credit, so sales and tax owed, both credits, come out negative.
  EXPECT_EQ(account("4100")["current_balance"], -32.5);
  EXPECT_EQ(account("2120")["current_balance"], -5.2);
  // 326.997 - 21.25. The account still stands at 326.994, so from here the two differ by the cost
  // of the bags sold.
  EXPECT_EQ(get("reports/inventory-valuation").body["total"], 305.747);  // 5 × 4.25 less
  const json tb = trial_balance();
  EXPECT_EQ(tb["total_debit"], tb["total_credit"]);
}

}  // namespace
}  // namespace qalamor::server::testing
