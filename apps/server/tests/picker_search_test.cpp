// What the party and product pickers ask of the lists: searches that normalise Arabic the
// way the UI does, the exact code match on the first page of a product search, cursor pages,
// the active filter, and the stock, tax, treasury and warehouse reads of the document forms.
#include <gtest/gtest.h>

#include <set>

#include "db/search_keys.hpp"
#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

using pickers = books_test;

std::set<std::string> names_of(const json& rows, const char* field = "name") {
  std::set<std::string> out;
  for (const auto& r : rows) out.insert(r[field].get<std::string>());
  return out;
}

TEST_F(pickers, searches_find_names_the_way_the_ui_normalises_them) {
  ASSERT_EQ(post("customers", {{"id", new_uuid()},
                               {"name", "مؤسسة الأمانة التجارية"},
                               {"phone", "+962 79 551 2340"},
                               {"tax_number", "10234567"}})
                .status,
            201);
  ASSERT_EQ(post("customers", {{"id", new_uuid()}, {"name", "مستشفى الرحمة"}, {"phone", "+962 6 465 2200"}}).status,
            201);
  ASSERT_EQ(post("customers", {{"id", new_uuid()}, {"name", "Cafe Roma LLC"}}).status, 201);
  struct row {
    std::string query;
    std::set<std::string> found;
  };
  const row customers[] = {
      {"الامانه", {"مؤسسة الأمانة التجارية"}},       // alef form and ة typed differently
      {"مُؤَسَّسَة", {"مؤسسة الأمانة التجارية"}},         // diacritics
      {"امانة تجاريه", {"مؤسسة الأمانة التجارية"}},  // every word, in any order
      {"امانة مستشفى", {}},                          // a word missing: no match
      {"مستشفي", {"مستشفى الرحمة"}},                 // ى typed as ي
      {"0795512340", {"مؤسسة الأمانة التجارية"}},    // the local form of the phone
      {"١٠٢٣٤٥", {"مؤسسة الأمانة التجارية"}},        // tax number in Arabic-Indic digits
      {"CAFE", {"Cafe Roma LLC"}},
      {"--", {}},  // signs only: nothing
  };
  for (const auto& r : customers) {
    auto res = get("customers?q=" + r.query + "&include=stats&limit=20");
    ASSERT_EQ(res.status, 200) << r.query << res.raw.body;
    EXPECT_EQ(names_of(res.body["data"]), r.found) << r.query;
  }

  add_good("أرز بسمتي 1 كغم", 1.65);
  add_good("ارز مصري", 1.1);
  ASSERT_EQ(post("products", {{"id", new_uuid()},
                              {"name_ar", "قهوة تركية"},
                              {"name", "Turkish coffee"},
                              {"code", "CF-0042"},
                              {"price", 3.6},
                              {"tax_rate", 16}})
                .status,
            201);
  const row products[] = {
      {"ارز", {"أرز بسمتي 1 كغم", "ارز مصري"}},
      {"الأرز البسمتي", {"أرز بسمتي 1 كغم"}},  // the article of the query is dropped
      {"قهوه", {"قهوة تركية"}},
      {"turkish", {"قهوة تركية"}},
      {"cf-00٤٢", {"قهوة تركية"}},  // a code with Arabic digits
      {"0042", {"قهوة تركية"}},
  };
  for (const auto& r : products) {
    auto res = get("products?q=" + r.query + "&active=true&limit=50");
    ASSERT_EQ(res.status, 200) << r.query << res.raw.body;
    EXPECT_EQ(names_of(res.body["data"], "name_ar"), r.found) << r.query;
  }
  ASSERT_EQ(
      post("suppliers", {{"id", new_uuid()}, {"name", "شركة المطاحن الأردنية"}, {"phone", "+962 6 412 3300"}}).status,
      201);
  EXPECT_EQ(get("suppliers?q=المطاحن&active=true&include=balance").body["data"].size(), 1u);
  EXPECT_EQ(get("suppliers?q=SUP-0001").body["data"].size(), 1u);
}

TEST_F(pickers, the_first_page_of_a_product_search_names_the_exact_code_match) {
  auto add = [&](const std::string& name, const std::string& code, const std::string& barcode) {
    json body{{"id", new_uuid()}, {"name_ar", name}, {"name", name}, {"price", 1}, {"tax_rate", 16}};
    if (!code.empty()) body["code"] = code;
    if (!barcode.empty()) body["barcode"] = barcode;
    auto res = post("products", body);
    EXPECT_EQ(res.status, 201) << res.raw.body;
    return res.body.value("id", "");
  };
  const std::string sugar = add("سكر ناعم", "SUG-1", "6251234500011");
  add("كيس سكر", "sug-2", "");
  add("سكر", "AB-7", "6251234500028");
  add("ملح", "ab-7", "");  // the same code in another case: the code names neither
  const std::string code_is_barcode = add("رز", "6251234500035", "");
  add("طحين", "FL-1", "6251234500035");  // its barcode is another product's code: the barcode wins

  struct row {
    std::string query;
    std::string exact;  // name_ar of the exact match, "" for none
  };
  const row rows[] = {
      {"6251234500011", "سكر ناعم"},  // barcode
      {"٦٢٥١٢٣٤٥٠٠٠١١", "سكر ناعم"},  // scanned through an Arabic keyboard layout
      {"sug-1", "سكر ناعم"},          // code, any case
      {"AB-7", ""},                   // two products hold it
      {"6251234500035", "طحين"},      // barcode before code
      {"سكر", ""},                    // a name is no code
  };
  for (const auto& r : rows) {
    auto res = get("products?q=" + r.query + "&active=true&limit=50");
    ASSERT_EQ(res.status, 200) << r.query;
    ASSERT_TRUE(res.body.contains("exact_match")) << r.query;
    if (r.exact.empty()) EXPECT_TRUE(res.body["exact_match"].is_null()) << r.query;
    else EXPECT_EQ(res.body["exact_match"]["name_ar"], r.exact) << r.query;
  }
  // Only the first page carries it, only a search asks for it, and an inactive product is
  // no match for a search of active ones.
  auto first = get("products?q=سكر&limit=1");
  ASSERT_TRUE(first.body.contains("next_cursor"));
  auto second = get("products?q=سكر&limit=1&cursor=" + first.body["next_cursor"].get<std::string>());
  EXPECT_FALSE(second.body.contains("exact_match"));
  EXPECT_FALSE(get("products").body.contains("exact_match"));
  ASSERT_EQ(patch("products/" + sugar, {{"is_active", false}}).status, 200);
  EXPECT_TRUE(get("products?q=SUG-1&active=true").body["exact_match"].is_null());
  EXPECT_EQ(get("products?q=SUG-1").body["exact_match"]["id"], sugar);
  EXPECT_EQ(get("products?q=سكر&active=true").body["data"].size(), 2u);
  (void)code_is_barcode;
}

TEST_F(pickers, cursor_pages_walk_the_whole_list_once) {
  for (int i = 0; i < 7; ++i) add_customer("عميل " + std::to_string(i));
  std::set<std::string> seen;
  std::string cursor;
  int pages = 0;
  for (;;) {
    auto res = get("customers?limit=3&active=true" + (cursor.empty() ? std::string() : "&cursor=" + cursor));
    ASSERT_EQ(res.status, 200) << res.raw.body;
    ++pages;
    for (const auto& c : res.body["data"]) EXPECT_TRUE(seen.insert(c["id"].get<std::string>()).second);
    if (!res.body.contains("next_cursor")) break;
    cursor = res.body["next_cursor"];
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(get("customers?limit=3&cursor=bm90LWEtY3Vyc29y").status, 422);
  const std::string quiet = add_customer("عميل موقوف");
  ASSERT_EQ(patch("customers/" + quiet, {{"is_active", false}}).status, 200);
  EXPECT_EQ(get("customers?active=true").body["total"], 7);
  EXPECT_EQ(get("customers?active=false").body["total"], 1);
  EXPECT_EQ(get("customers").body["total"], 8);
}

TEST_F(pickers, document_forms_read_stock_tax_treasury_and_warehouses) {
  const std::string warehouse = main_warehouse();
  const std::string good = add_good("زيت", 2, 1.2);
  ASSERT_EQ(opening_stock(good, warehouse, 12, 1.2).status, 201);
  // Whoever sells reads the warehouse's stock for the line picker; a viewer does not.
  for (const char* role : {"owner", "sales", "cashier", "storekeeper"}) {
    auto levels = get("stock-levels?warehouse_id=" + warehouse, role);
    ASSERT_EQ(levels.status, 200) << role;
    ASSERT_EQ(levels.body["data"].size(), 1u) << role;
    EXPECT_EQ(levels.body["data"][0]["product_id"], good);
    EXPECT_EQ(levels.body["data"][0]["warehouse_id"], warehouse);
    EXPECT_EQ(levels.body["data"][0]["quantity"], 12);
  }
  EXPECT_EQ(get("stock-levels?warehouse_id=" + warehouse, "viewer").status, 403);
  EXPECT_EQ(get("stock-levels?warehouse_id=x", "sales").status, 422);

  // Every member reads the tax settings their lines are computed with.
  for (const char* role : {"sales", "cashier", "viewer"}) {
    auto tax = get("settings/tax", role);
    ASSERT_EQ(tax.status, 200) << role;
    EXPECT_EQ(tax.body["is_sales_tax_registered"], true);
    EXPECT_EQ(tax.body["default_tax_rate"], 16);
    EXPECT_EQ(tax.body["gross_pricing"], false);
    EXPECT_EQ(tax.body["rates"], json::parse("[0,1,4,5,8,10,16]"));
  }
  EXPECT_EQ(patch("settings/tax", {{"default_tax_rate", 8}}, "sales").status, 403);
  set_tax({{"is_sales_tax_registered", false}});
  EXPECT_EQ(get("settings/tax", "sales").body["rates"], json::parse("[0]"));

  const std::string bank = add_bank("بنك الاتحاد");
  auto banks = get("treasury-accounts?kind=bank", "sales");
  ASSERT_EQ(banks.status, 200);
  for (const auto& a : banks.body["data"]) EXPECT_EQ(a["kind"], "bank");
  EXPECT_EQ(std::count_if(banks.body["data"].begin(), banks.body["data"].end(),
                          [&](const json& a) { return a["id"] == bank; }),
            1);
  auto cash = get("treasury-accounts?kind=cash&active=true", "sales");
  for (const auto& a : cash.body["data"]) {
    EXPECT_EQ(a["kind"], "cash");
    EXPECT_TRUE(a.contains("balance"));
  }
  EXPECT_EQ(get("treasury-accounts?kind=gold").status, 422);

  auto other = post("warehouses", {{"id", new_uuid()}, {"name_ar", "مستودع المعرض"}});
  ASSERT_EQ(other.status, 201);
  ASSERT_EQ(post("warehouses/" + other.body["id"].get<std::string>() + "/deactivate", json::object()).status, 200);
  auto active = get("warehouses?active=true", "sales");
  ASSERT_EQ(active.status, 200);
  ASSERT_EQ(active.body["data"].size(), 1u);
  EXPECT_EQ(active.body["data"][0]["is_default"], true);
  EXPECT_EQ(active.body["data"][0]["items"], 1);
  EXPECT_EQ(active.body["data"][0]["value"], 14.4);
  EXPECT_EQ(get("warehouses").body["data"].size(), 2u);
}

TEST_F(pickers, records_written_before_the_search_columns_are_found_after_the_fill) {
  const std::string good = add_good("شاي أخضر", 2.3);
  const std::string customer = add_customer("بقالة أبو خليل");
  auto cleared = t.stack().store().transact(db::tx_mode::write, [&](db::connection& c) -> result<db::tx_end> {
    for (const char* sql : {"UPDATE products SET search_text = NULL, code_key = NULL, barcode_key = NULL",
                            "UPDATE customers SET search_text = NULL"})
      if (auto r = c.execute(sql); !r) return r.error();
    return db::tx_end::commit;
  });
  ASSERT_TRUE(cleared);
  EXPECT_EQ(get("products?q=شاي").body["total"], 0);
  auto filled = db::fill_search_keys(t.stack().store());
  ASSERT_TRUE(filled);
  EXPECT_GE(*filled, 2);
  EXPECT_EQ(get("products?q=شاى").body["data"][0]["id"], good);
  EXPECT_EQ(get("customers?q=ابو خليل").body["data"][0]["id"], customer);
  EXPECT_EQ(*db::fill_search_keys(t.stack().store()), 0);  // once
}

}  // namespace
}  // namespace qalamor::server::testing
