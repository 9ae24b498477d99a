/*
 * Seeds demo data into a fresh test stack and then looks at it from outside, signing in as the
 * demo users and reading the same HTTP routes a client would. The first test covers the two
 * companies, their users and a repeated run, and the second covers the books, stock, sales
 * documents and dashboard. The third starts from a bare company made by hand and expects the
 * seeding to fill it in. Each test owns its stack, so nothing carries over between them, and
 * within a test the seeding must come before the demo sign-in.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/demo_data.hpp"
#include "support/test_stack.hpp"

namespace qalamor::server::testing {
namespace {

TEST(demo_data, is_added_once_with_a_complete_company_and_its_two_users) {
  test_stack t;
  auto& s = t.stack();
  // With no password given the seeding makes one up and hands it back in the result. That returned
  // value is the one the sign-ins below depend on.
  auto first = app::seed_demo(s.store(), s.identity(), s.config().password_cost, std::nullopt, t.now());
  ASSERT_TRUE(first) << first.error().detail;
  EXPECT_TRUE(first->created);
  EXPECT_TRUE(first->generated);
  EXPECT_GE(first->password.size(), 8u);

  // A different password on the second run shows whether an existing demo is left alone. The run
  // must succeed without creating anything, and the last check of this test expects a sign-in with
  // this password to be refused.
  auto again = app::seed_demo(s.store(), s.identity(), s.config().password_cost, std::string("other pass 1"), t.now());
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->created);

  const auto owner = t.sign_in(app::demo_owner_email, first->password);
  auto me = t.call("GET", "/v1/me", nullptr, bearer(owner.access));
  // The size is asserted before indexing, and the order matters as well: the demo company is
  // expected first and the placeholder company second.
  ASSERT_EQ(me.body["companies"].size(), 2u);
  const json& company = me.body["companies"][0];
  EXPECT_EQ(company["name_ar"], "شركة النور للتجارة");
  EXPECT_EQ(company["role"], "owner");
  EXPECT_EQ(company["v2"]["enabled"], true);
  auto profile = t.call("GET", "/v1/companies/" + company["id"].get<std::string>() + "/settings/company", nullptr,
                        bearer(owner.access));
  ASSERT_EQ(profile.status, 200);
  // Reading a null or a number as a string throws, so this loop fails on a field of the wrong type
  // as well as on an empty one.
  for (const char* key : {"name_ar", "name", "tax_number", "phone", "email", "address_ar", "province"})
    EXPECT_FALSE(profile.body[key].get<std::string>().empty()) << key;

  // The second company still carries the sign-up placeholders, so the profile gate asks for
  // them; naming it through the gate's write leaves the demo company as it was.
  const json& second = me.body["companies"][1];
  EXPECT_EQ(second["name_ar"], "شركتي");
  EXPECT_EQ(second["name"], "My Company");
  EXPECT_EQ(second["city"], "");
  EXPECT_EQ(second["role"], "owner");
  EXPECT_EQ(second["v2"]["enabled"], true);
  EXPECT_TRUE(second["business_type"].is_null());
  const std::string second_base = "/v1/companies/" + second["id"].get<std::string>() + "/";
  // The province written here comes back as the city of the company in /v1/me, which is what the
  // check for إربد below relies on.
  auto named =
      t.call("PATCH", second_base + "settings/company",
             {{"name_ar", "مخبز الأمل"}, {"name", "مخبز الأمل"}, {"province", "إربد"}, {"business_type", "restaurant"}},
             bearer(owner.access));
  ASSERT_EQ(named.status, 200) << named.raw.body;
  EXPECT_EQ(named.body["business_type"], "restaurant");
  // An unknown business type is refused with the name of its field. The read that follows still
  // expects restaurant, so a refused write must leave the stored value alone.
  auto refused = t.call("PATCH", second_base + "settings/company", {{"business_type", "bakery"}}, bearer(owner.access));
  EXPECT_EQ(refused.status, 422);
  EXPECT_EQ(refused.body["fields"][0]["path"], "business_type");
  auto after = t.call("GET", "/v1/me", nullptr, bearer(owner.access));
  EXPECT_EQ(after.body["companies"][1]["business_type"], "restaurant");
  EXPECT_EQ(after.body["companies"][1]["city"], "إربد");
  EXPECT_EQ(after.body["companies"][0]["name_ar"], "شركة النور للتجارة");
  EXPECT_EQ(t.call("GET", second_base + "accounts", nullptr, bearer(owner.access)).status, 200);

  const auto cashier = t.sign_in(app::demo_cashier_email, first->password);
  auto cashier_me = t.call("GET", "/v1/me", nullptr, bearer(cashier.access));
  ASSERT_EQ(cashier_me.body["companies"].size(), 1u);
  EXPECT_EQ(cashier_me.body["companies"][0]["role"], "cashier");
  // The bell has something to show each of them: their own and the company-wide notifications.
  const std::string bell = "/v1/companies/" + company["id"].get<std::string>() + "/notifications?unread=true&limit=20";
  // Both users must see the same total of 3, although the owner and the cashier each have
  // notifications of their own in it.
  for (const auto* who : {&owner, &cashier}) {
    auto notes = t.call("GET", bell, nullptr, bearer(who->access));
    ASSERT_EQ(notes.status, 200);
    EXPECT_EQ(notes.body["total"], 3);
    for (const auto& n : notes.body["data"]) EXPECT_FALSE(n["title"].get<std::string>().empty());
  }
  // The second run did not change the password.
  EXPECT_EQ(t.call("POST", "/auth/v1/token?grant_type=password",
                   {{"email", app::demo_owner_email}, {"password", "other pass 1"}}, identity_headers())
                .status,
            400);
}

TEST(demo_data, the_demo_books_balance_from_the_first_start) {
  test_stack t;
  auto& s = t.stack();
  auto seeded = app::seed_demo(s.store(), s.identity(), s.config().password_cost, std::nullopt, t.now());
  ASSERT_TRUE(seeded) << seeded.error().detail;
  const auto owner = t.sign_in(app::demo_owner_email, seeded->password);
  const std::string base = "/v1/companies/" + seeded->company_id + "/";
  // Captures by reference, so it may be used only while the stack, the base path and the sign-in
  // above are alive.
  const auto get = [&](const std::string& rel) { return t.call("GET", base + rel, nullptr, bearer(owner.access)); };

  auto tb = get("reports/trial-balance");
  ASSERT_EQ(tb.status, 200);
  EXPECT_EQ(tb.body["total_debit"], tb.body["total_credit"]);
  // Two empty sides would also be equal, so the lower bound proves that there are postings behind
  // the balance.
  EXPECT_GT(tb.body["total_debit"].get<double>(), 40000);

  auto treasury = get("treasury-accounts");
  int cash = 0, banks = 0;
  for (const auto& a : treasury.body["data"]) {
    // Accounts that are not registered are left out of both counts. Of the rest, any kind other
    // than cash counts as a bank, because the conditional below picks which counter to raise.
    if (a["registered"] != true) continue;
    (a["kind"] == "cash" ? cash : banks) += 1;
    EXPECT_GT(a["balance"].get<double>(), 0) << a["name"];
  }
  EXPECT_EQ(cash, 1);
  EXPECT_EQ(banks, 1);
  EXPECT_EQ(get("warehouses").body["data"].size(), 2u);

  // Only the total is of interest here, so the page is kept to a single row.
  auto all = get("products?page_size=1");
  EXPECT_GE(all.body["total"].get<int>(), 200);
  EXPECT_GE(get("products?type=service&page_size=1").body["total"].get<int>(), 3);
  int exempt = 0, barcodes = 0;
  // More than 200 barcodes are expected below and a page holds 100 rows, so two pages could not
  // reach that number. Three pages look at up to 300 products.
  for (int page = 1; page <= 3; ++page) {
    auto rows = get("products?page_size=100&page=" + std::to_string(page));
    for (const auto& p : rows.body["data"]) {
      // JSON numbers compare by value, so a rate sent as 0 and one sent as 0.0 both count as
      // exempt.
      if (p["tax_rate"] == 0) ++exempt;
      if (p["barcode"].is_string()) ++barcodes;
      EXPECT_FALSE(p["name_ar"].get<std::string>().empty());
    }
  }
  EXPECT_GT(exempt, 20);
  EXPECT_GT(barcodes, 200);
  EXPECT_GE(get("customers?page_size=1").body["total"].get<int>(), 10);
  EXPECT_GE(get("suppliers?page_size=1").body["total"].get<int>(), 5);

  // Opening stock put the stock's value on 1140; the demo sales took goods out since, which
  // the periodic books leave on 1140 until the year-end closing-stock entry.
  auto valuation = get("reports/inventory-valuation");
  EXPECT_GT(valuation.body["total"].get<double>(), 1000);
  // Negative means the counted stock is worth less than the ledger account says: goods sold have
  // left the first figure but not the second.
  EXPECT_LT(valuation.body["ledger_difference"].get<double>(), 0);

  // Its sales documents: issued, paid, part paid, overdue and credited invoices, a cash sale,
  // a draft, credit notes and quotes in each step.
  auto invoices = get("invoices?page_size=100&include=summary");
  ASSERT_EQ(invoices.status, 200) << invoices.raw.body;
  // Status and type are joined into one key, so an issued credit note cannot stand in for an
  // issued invoice.
  std::set<std::string> statuses;
  for (const auto& i : invoices.body["data"])
    statuses.insert(i["status"].get<std::string>() + ":" + i["type"].get<std::string>());
  for (const char* want : {"paid:standard", "partially_paid:standard", "overdue:standard", "credited:standard",
                           "issued:credit_note", "draft:standard", "issued:standard"})
    EXPECT_TRUE(statuses.contains(want)) << want;
  EXPECT_GT(invoices.body["summary"]["overdue_amount"].get<double>(), 0);
  std::set<std::string> quotes;
  // The answer is kept in a variable because a range loop over a member of a temporary would read
  // it after it was destroyed.
  const auto quote_list = get("quotes");
  for (const auto& q : quote_list.body["data"]) quotes.insert(q["status"]);
  // Equality rather than containment: a missing step fails, and so does a quote in any status
  // outside these four.
  EXPECT_EQ(quotes, (std::set<std::string>{"draft", "sent", "accepted", "converted"}));

  // Its dashboard lives from those documents: today's cash sale, the last 14 days' invoices,
  // best sellers, the late invoice and the latest documents.
  auto dash = get("screens/dashboard?range=14days&blocks=receivables,aging");
  ASSERT_EQ(dash.status, 200) << dash.raw.body;
  const json& d = dash.body["data"];
  EXPECT_GT(d["sales"]["total"].get<double>(), 0);
  EXPECT_GT(d["sales"]["count"].get<int>(), 0);
  EXPECT_GT(d["collections"]["total"].get<double>(), 0);
  EXPECT_GT(d["sales_series"].back()["sales"].get<double>(), 0);  // the cash sale of today
  EXPECT_FALSE(d["best_sellers"].empty());
  EXPECT_EQ(d["recent_documents"].size(), 6u);
  EXPECT_GT(d["invoice_counts"]["overdue"].get<int>(), 0);
  EXPECT_GT(dash.body["blocks"]["receivables"]["overdue"].get<double>(), 0);
}

TEST(demo_data, a_demo_company_from_before_the_books_gets_them_on_the_next_start) {
  test_stack t;
  // Puts the old state together by hand: a user with the demo owner's address who owns a company
  // with the demo company's name, with no seeding run yet.
  const auto owner = t.add_user(app::demo_owner_email);
  const auto company = t.add_company("شركة النور للتجارة", true, false);
  t.add_member(company, owner, "owner");
  auto& s = t.stack();
  // The first run has to add what is missing and the second has to find it there. Both report
  // created as false, since the company existed beforehand. Adding twice would show below as four
  // warehouses instead of two.
  for (int run = 0; run < 2; ++run) {
    auto again = app::seed_demo(s.store(), s.identity(), s.config().password_cost, std::nullopt, t.now());
    ASSERT_TRUE(again) << again.error().detail;
    EXPECT_FALSE(again->created);
  }
  const auto token = t.sign_in(app::demo_owner_email).access;
  const std::string base = "/v1/companies/" + company + "/";
  // The chart of accounts is what the next start had to supply, so a count above 40 shows that the
  // books were really set up.
  EXPECT_GT(t.call("GET", base + "accounts", nullptr, bearer(token)).body["total"].get<int>(), 40);
  EXPECT_EQ(t.call("GET", base + "warehouses", nullptr, bearer(token)).body["total"], 2);  // added once
  // The owner also got the second company, once.
  auto me = t.call("GET", "/v1/me", nullptr, bearer(token));
  ASSERT_EQ(me.body["companies"].size(), 2u);
  EXPECT_EQ(me.body["companies"][1]["name_ar"], "شركتي");
  auto tb = t.call("GET", base + "reports/trial-balance", nullptr, bearer(token));
  EXPECT_EQ(tb.body["total_debit"], tb.body["total_credit"]);
}

TEST(demo_data, refuses_a_weak_given_password) {
  test_stack t;
  auto& s = t.stack();
  // Four characters are refused, and the error comes back as a failed result rather than an
  // exception.
  auto r = app::seed_demo(s.store(), s.identity(), s.config().password_cost, std::string("1234"), t.now());
  ASSERT_FALSE(r);
}

}  // namespace
}  // namespace qalamor::server::testing
