// The invoice list as a company grows: its counts and sums kept as counters agree with the
// invoices after every kind of write; pages by cursor walk the list once, in order, also
// when every invoice has the same date; searches find references by any part of them (and
// by number under three characters) and invoices by their customer's name.
#include <gtest/gtest.h>

#include <set>

#include "common/crypto.hpp"
#include "db/migrations.hpp"
#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

class invoice_list : public books_test {
 protected:
  void SetUp() override {
    books_test::SetUp();
    rice = add_good("أرز بسمتي", 3, 2);
    set_tax({{"allow_negative_stock", true}});
    customers = {add_customer("سوبرماركت الأمانة"), add_customer("مخابز الفجر"), add_customer("صيدلية النور")};
  }

  json body(const std::string& customer, const std::string& date, double quantity, bool draft) {
    return {{"id", new_uuid()},
            {"customer_id", customer},
            {"payment_type", "credit"},
            {"issue_date", date},
            {"is_draft", draft},
            {"lines", json::array({{{"product_id", rice},
                                    {"description", "أرز"},
                                    {"quantity", quantity},
                                    {"unit_price", 3},
                                    {"tax_rate", 16}}})}};
  }
  std::string sell(const std::string& customer, const std::string& date, double quantity = 1, bool draft = false) {
    auto r = post("invoices", body(customer, date, quantity, draft));
    EXPECT_EQ(r.status, 201) << r.raw.body;
    return r.body["id"];
  }
  std::int64_t total(const std::string& query) {
    auto r = get("invoices?" + query);
    EXPECT_EQ(r.status, 200) << r.raw.body;
    return r.body["total"];
  }

  std::string rice;
  std::vector<std::string> customers;
};

// The counters answer the whole list; any filter (here a date range that holds everything)
// makes the same figures be counted from the invoices. Both must agree after each write.
TEST_F(invoice_list, counts_and_sums_kept_as_counters_agree_with_the_invoices_after_every_write) {
  const auto agree = [&](const std::string& step) {
    SCOPED_TRACE(step);
    for (const char* view : {"all", "unpaid", "overdue", "draft", "paid_by_cheque"}) {
      const std::string q = std::string("include=summary,tab_counts&page_size=5&view=") + view;
      auto kept = get("invoices?" + q);
      auto counted = get("invoices?" + q + "&from=2000-01-01");
      ASSERT_EQ(kept.status, 200) << kept.raw.body;
      EXPECT_EQ(kept.body["total"], counted.body["total"]) << view;
      EXPECT_EQ(kept.body["summary"], counted.body["summary"]) << view;
      EXPECT_EQ(kept.body["tab_counts"], counted.body["tab_counts"]) << view;
    }
    expect_kept_figures_match();
  };
  const std::string first = sell(customers[0], "2026-03-01", 2);  // long overdue
  const std::string second = sell(customers[1], "2026-09-20", 1);
  const std::string draft = sell(customers[2], "2026-09-21", 1, true);
  agree("issued and drafted");
  EXPECT_EQ(get("invoices?include=tab_counts").body["tab_counts"],
            json::parse(R"({"all":3,"unpaid":2,"overdue":1,"draft":1,"paid_by_cheque":0})"));

  ASSERT_EQ(post("receipts", {{"id", new_uuid()},
                              {"customer_id", customers[0]},
                              {"invoice_id", first},
                              {"amount", 2},
                              {"payment_method", "cash"},
                              {"cash_account_id", cash_box()["id"]}})
                .status,
            201);
  agree("partly paid");
  ASSERT_EQ(patch("invoices/" + draft, {{"lines", json::array({{{"product_id", rice},
                                                                {"description", "أرز"},
                                                                {"quantity", 4},
                                                                {"unit_price", 3},
                                                                {"tax_rate", 16}}})}})
                .status,
            200);
  agree("draft edited");
  ASSERT_EQ(post("invoices/" + draft + "/issue", json::object()).status, 200);
  agree("draft issued");
  const std::string sold_line = get("invoices/" + second).body["lines"][0]["id"];
  auto note = post("invoices/" + second + "/credit-notes", {{"id", new_uuid()},
                                                            {"is_draft", false},
                                                            {"issue_date", "2026-09-22"},
                                                            {"lines", json::array({{{"original_item_id", sold_line},
                                                                                    {"product_id", rice},
                                                                                    {"description", "أرز"},
                                                                                    {"quantity", 1},
                                                                                    {"unit_price", 3},
                                                                                    {"tax_rate", 16}}})}});
  ASSERT_EQ(note.status, 201) << note.raw.body;
  agree("credited");
  ASSERT_EQ(post("invoices/" + draft + "/cancel", {{"reason", "طلب العميل"}}).status, 200);
  agree("cancelled");
  const std::string gone = sell(customers[2], "2026-09-23", 1, true);
  ASSERT_EQ(del("invoices/" + gone).status, 204);
  agree("draft deleted");
}

// A database written before the kept figures existed gets them from its migrations: their
// fill statements, run over a history whose kept figures were wiped, rebuild them exactly.
TEST_F(invoice_list, the_migrations_fill_the_kept_figures_of_an_existing_history) {
  const std::string paid = sell(customers[0], "2026-03-01", 2);
  sell(customers[1], "2026-09-20", 3);
  sell(customers[2], "2026-09-21", 1, true);
  ASSERT_EQ(post("receipts", {{"id", new_uuid()},
                              {"customer_id", customers[0]},
                              {"invoice_id", paid},
                              {"amount", 1},
                              {"payment_method", "cash"},
                              {"cash_account_id", cash_box()["id"]}})
                .status,
            201);
  const json before = get("invoices?include=summary,tab_counts").body;
  std::vector<std::string> fills;
  for (const auto& m : db::embedded_migrations()) {
    std::string_view sql = m.sql;
    for (std::size_t at = sql.find("INSERT INTO"); at != std::string_view::npos; at = sql.find("INSERT INTO", at + 1))
      fills.emplace_back(sql.substr(at, sql.find(';', at) - at));
  }
  std::erase_if(fills, [](const std::string& f) {
    return f.find("invoice_tallies") == std::string::npos && f.find("account_day_totals") == std::string::npos &&
           f.find("party_balances") == std::string::npos && f.find("invoice_reference_search") == std::string::npos;
  });
  ASSERT_EQ(fills.size(), 6u);  // four tables filled, two of them twice (a second party kind, one merge)
  ASSERT_TRUE(t.stack().store().transact(db::tx_mode::write, [&](db::connection& c) -> result<db::tx_end> {
    for (const char* table : {"invoice_tallies", "account_day_totals", "party_balances", "invoice_reference_search"})
      if (auto r = c.execute(std::string("DELETE FROM ") + table); !r) return r.error();
    for (const auto& f : fills)
      if (auto r = c.execute(f); !r) return r.error();
    return db::tx_end::commit;
  }));
  expect_kept_figures_match();
  EXPECT_EQ(get("invoices?include=summary,tab_counts").body, before);
  EXPECT_EQ(total("q=INV-2026-0002"), 1);
}

TEST_F(invoice_list, pages_by_cursor_walk_the_list_once_in_list_order_also_on_one_date) {
  std::vector<std::string> made;
  for (int i = 0; i < 23; ++i) made.push_back(sell(customers[static_cast<std::size_t>(i) % 3], "2026-09-20"));
  made.push_back(sell(customers[0], "2026-09-25"));
  made.push_back(sell(customers[1], "2026-08-01"));
  std::vector<std::string> paged;
  auto all = get("invoices?page_size=100");
  ASSERT_EQ(all.status, 200) << all.raw.body;
  for (const auto& r : all.body["data"]) paged.push_back(r["id"]);
  ASSERT_EQ(paged.size(), made.size());
  EXPECT_EQ(paged.front(), made[23]);  // the newest date first
  EXPECT_EQ(paged.back(), made[24]);

  std::vector<std::string> walked;
  std::string cursor;
  for (int page = 0; page < 10; ++page) {
    auto r = get("invoices?limit=4" + (cursor.empty() ? std::string() : "&cursor=" + cursor));
    ASSERT_EQ(r.status, 200) << r.raw.body;
    EXPECT_FALSE(r.body.contains("total"));  // counted only when asked for
    for (const auto& row : r.body["data"]) walked.push_back(row["id"]);
    if (!r.body.contains("next_cursor")) break;
    cursor = r.body["next_cursor"];
  }
  EXPECT_EQ(walked, paged);
  // An invoice issued between two pages of a walk is not read twice or skipped past.
  auto first = get("invoices?limit=10");
  sell(customers[2], "2026-09-30");
  auto rest = get("invoices?limit=100&cursor=" + first.body["next_cursor"].get<std::string>());
  std::set<std::string> seen;
  for (const auto& r : first.body["data"]) seen.insert(r["id"].get<std::string>());
  for (const auto& r : rest.body["data"]) EXPECT_TRUE(seen.insert(r["id"].get<std::string>()).second);
  EXPECT_EQ(seen.size(), made.size());

  for (const std::string raw :
       {"k1.4.not-a-date.1.x", "k1.4.2026-09-20.x.abc", "k1.4.2026-09-20.5.", "k1.20000.2026-09-20.5.x"})
    EXPECT_EQ(get("invoices?limit=4&cursor=" + crypto::base64url_encode(raw)).status, 422) << raw;
}

TEST_F(invoice_list, searches_find_references_by_any_part_short_numbers_and_customers_by_name) {
  for (int i = 0; i < 12; ++i) sell(customers[static_cast<std::size_t>(i) % 3], "2026-09-20");
  sell(customers[0], "2026-09-21", 1, true);  // a draft has no reference
  struct row {
    std::string q;
    std::int64_t found;
  };
  const row rows[] = {
      {"INV-2026-0011", 1},
      {"inv-2026-001", 3},  // 0010, 0011, 0012, whatever the case
      {"٠٠١٢", 1},          // Arabic-Indic digits
      {"0003", 1},
      {"7", 1},  // under three characters: the invoice of that number
      {"12", 1},
      {"99", 0},
      {"الفجر", 4},
      {"مخابز الفجر", 4},
      {"الامانه", 5},  // another alef and ta marbuta: the normalised name, the draft too
      {"سوبرماركت الفجر", 0},
      {"--", 0},
      {"INV-2026-0011 الفجر", 0},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(total("q=" + r.q + "&page_size=20"), r.found) << r.q;
  }
}

// An invoice found both by its reference and by its customer's name is one row, counted once.
TEST_F(invoice_list, an_invoice_matched_by_reference_and_by_customer_is_listed_once) {
  const std::string named = add_customer("شركة 2026 للتجارة");
  for (int i = 0; i < 2; ++i) sell(named, "2026-09-20");
  for (int i = 0; i < 2; ++i) sell(customers[1], "2026-09-21");
  sell(named, "2026-09-22", 1, true);  // a draft: no reference, found by its customer alone

  auto r = get("invoices?q=2026&page_size=20&include=summary,tab_counts");
  ASSERT_EQ(r.status, 200) << r.raw.body;
  EXPECT_EQ(r.body["total"], 5);
  EXPECT_EQ(r.body["tab_counts"]["all"], 5);
  EXPECT_EQ(r.body["tab_counts"]["draft"], 1);
  std::set<std::string> seen;
  for (const auto& row : r.body["data"]) EXPECT_TRUE(seen.insert(row["id"].get<std::string>()).second);
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(total("q=2026&page_size=2&page=3"), 5);
  EXPECT_EQ(get("invoices?q=2026&page_size=2&page=3").body["data"].size(), 1u);
}

}  // namespace
}  // namespace qalamor::server::testing
