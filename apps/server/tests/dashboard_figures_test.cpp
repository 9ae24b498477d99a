// The dashboard's figures from real documents: invoices issued today, yesterday and long ago,
// a cash sale, a receipt, a credit note and a draft, read back through every range and block.
#include <gtest/gtest.h>

#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

// The stack's clock stands at 2026-09-21 17:13 in Amman.
constexpr const char* today = "2026-09-21";
constexpr const char* yesterday = "2026-09-20";

class dashboard_figures : public books_test {
 protected:
  // Every test starts from these seven documents, and their order matters: products come first
  // because line() compares with tea, and the credit note and receipt need the ids of issued
  // invoices.
  void SetUp() override {
    books_test::SetUp();
    const std::string warehouse = main_warehouse();
    tea = add_good("شاي", 10);
    rice = add_good("أرز", 5);
    ASSERT_EQ(opening_stock(tea, warehouse, 50, 4).status, 201);
    ASSERT_EQ(opening_stock(rice, warehouse, 50, 2).status, 201);
    near = add_customer("مطعم قريب");
    late = add_customer("محل متأخر");

    inv1 = issue(near, today, {line(tea, 2)});                                 // 23.2, 10 received today
    issue(near, today, {line(rice, 1)}, "cash");                               // 5.8, paid at issue
    inv3 = issue(near, yesterday, {line(tea, 1)});                             // 11.6, credited in full today
    inv4 = issue(late, "2026-08-01", {line(tea, 1)}, "credit", "2026-08-11");  // 11.6, 41 days late
    issue(near, today, {line(rice, 2)});                                       // 11.6, open
    draft = make(near, today, {line(rice, 1)});

    auto got = get("invoices/" + inv3);
    // One tea is the whole of inv3, so this note credits it in full and its status becomes
    // credited.
    json back = line(tea, 1);
    back["original_item_id"] = got.body["lines"][0]["id"];
    // Puts the credit note a second after the draft made just before it, so it heads the recent
    // documents.
    t.advance_ms(1000);
    auto cn = post("invoices/" + inv3 + "/credit-notes", {{"id", new_uuid()},
                                                          {"is_draft", false},
                                                          {"restock_items", true},
                                                          {"invoice_discount", nullptr},
                                                          {"lines", {back}}});
    ASSERT_EQ(cn.status, 201) << cn.raw.body;
    credit_note = cn.body["id"];
    t.advance_ms(1000);
    // Tied to inv1, so 23.2 - 10 = 13.2 of it stays open.
    auto paid = post("receipts", {{"id", new_uuid()},
                                  {"customer_id", near},
                                  {"invoice_id", inv1},
                                  {"amount", 10},
                                  {"payment_method", "cash"},
                                  {"cash_account_id", cash_box()["id"]}});
    ASSERT_EQ(paid.status, 201) << paid.raw.body;
  }

  // The price hangs on the product: 10 for tea and 5 for anything else, with 16% tax on top. Two
  // teas make 2 x 10 x 1.16 = 23.2, the figure used throughout.
  json line(const std::string& product, double quantity) const {
    return {{"product_id", product},
            {"description", "بند"},
            {"quantity", quantity},
            {"unit_price", product == tea ? 10 : 5},
            {"tax_rate", 16}};
  }

  // Stores a draft only; issue() builds on it. A cash account is sent just for payments other than
  // credit, and a due date just when the caller gives one.
  std::string make(const std::string& customer, const std::string& date, const std::vector<json>& lines,
                   const std::string& payment = "credit", const std::string& due = "") {
    t.advance_ms(1000);  // one second apart, so the newest comes first
    json body{{"id", new_uuid()},   {"type", "standard"},   {"customer_id", customer}, {"payment_type", payment},
              {"issue_date", date}, {"lines", json(lines)}, {"is_draft", true},        {"invoice_discount", nullptr}};
    if (payment != "credit") body["cash_account_id"] = cash_box()["id"];
    if (!due.empty()) body["due_date"] = due;
    auto made = post("invoices", body);
    // EXPECT rather than ASSERT, since gtest allows ASSERT only in functions returning void. A
    // failed request therefore goes on with an empty id and the later calls fail too.
    EXPECT_EQ(made.status, 201) << made.raw.body;
    return made.body.value("id", "");
  }
  // Works in two calls, saving the draft and then issuing it under a fresh request id, so an
  // issued invoice follows the same path as the one left in draft.
  std::string issue(const std::string& customer, const std::string& date, const std::vector<json>& lines,
                    const std::string& payment = "credit", const std::string& due = "") {
    std::string id = make(customer, date, lines, payment, due);
    auto issued = post("invoices/" + id + "/issue", {{"request_id", new_uuid()}});
    EXPECT_EQ(issued.status, 200) << issued.raw.body;
    return id;
  }
  json dashboard(const std::string& query, const std::string& role = "owner") {
    auto res = get("screens/dashboard" + query, role);
    EXPECT_EQ(res.status, 200) << res.raw.body;
    return res.body;
  }

  std::string tea, rice, near, late, inv1, inv3, inv4, draft, credit_note;
};

TEST_F(dashboard_figures, sales_and_collections_follow_the_range_in_amman_days) {
  // Issued today: 23.2 + 5.8 + 11.6 = 40.6. Yesterday adds 11.6 and the credit note takes 11.6
  // away, so the three short ranges net 40.6. The count is of invoices only: 4, without the credit
  // note or the draft.
  struct row {
    std::string range;
    double sales;
    int invoices;
    // The year range starts on 1 January, so its series has 243 days up to the end of August plus
    // 21 in September, 264 in all.
    std::size_t days;
  };
  // The 1 August invoice falls only in this year; a credit note counts on the day it was issued.
  const row rows[] = {{"7days", 40.6, 4, 7}, {"14days", 40.6, 4, 14}, {"month", 40.6, 4, 30}, {"year", 52.2, 5, 264}};
  for (const auto& r : rows) {
    const json body = dashboard("?range=" + r.range);
    const json& d = body["data"];
    EXPECT_EQ(d["sales"]["total"], r.sales) << r.range;
    EXPECT_EQ(d["sales"]["count"], r.invoices) << r.range;
    // The cash sale and the receipt.
    EXPECT_EQ(d["collections"], json::parse(R"({"total": 15.8, "count": 2})")) << r.range;
    ASSERT_EQ(d["sales_series"].size(), r.days) << r.range;
    EXPECT_EQ(d["sales_series"].front()["date"], body["period"]["from"]) << r.range;
    // Today's sales are 40.6 less the 11.6 credited, which leaves 29. Collections are 5.8 from the
    // cash sale plus the receipt of 10.
    EXPECT_EQ(d["sales_series"].back(), json::parse(R"({"date": "2026-09-21", "sales": 29, "collections": 15.8})"))
        << r.range;
    // The day before the last. It keeps the full 11.6 of inv3, although that invoice was credited
    // a day later.
    EXPECT_EQ(d["sales_series"][r.days - 2], json::parse(R"({"date": "2026-09-20", "sales": 11.6, "collections": 0})"))
        << r.range;
  }
  // Tea: 2 + 1 sold, 1 credited; rice: 1 in cash and 2 on credit.
  EXPECT_EQ(dashboard("?range=7days")["data"]["best_sellers"], json::parse(R"([
    {"product_id": ")" + tea + R"(", "name": "شاي", "qty": 2, "total": 23.2},
    {"product_id": ")" + rice + R"(", "name": "أرز", "qty": 3, "total": 17.4}])"));
  // The year also takes in the tea of 1 August, so 2 becomes 3. In the shorter range tea leads
  // with fewer units than rice, because its total of 23.2 is above 17.4.
  EXPECT_EQ(dashboard("?range=year")["data"]["best_sellers"][0]["qty"], 3);
}

TEST_F(dashboard_figures, counts_ages_debts_and_recent_documents_come_from_the_invoices) {
  const json body = dashboard("?range=14days&blocks=receivables,aging,top_debtors,einvoicing");
  const json& d = body["data"];
  // As the invoice list's filters count them: the credit note shows as issued.
  EXPECT_EQ(d["invoice_counts"], json::parse(R"({"draft": 1, "issued": 2, "paid": 1, "overdue": 1})"));
  // Each key is also a status filter of the invoice list, so both screens must agree on every
  // number. Two documents fall under none of the four: inv1, which is partly paid, and inv3, which
  // is credited.
  for (const auto& [status, n] : d["invoice_counts"].items()) {
    auto list = get("invoices?status=" + status);
    EXPECT_EQ(list.body["total"], n) << status;
  }
  const json& b = body["blocks"];
  // Open amounts are 13.2 on inv1, 11.6 on the rice invoice and 11.6 on inv4, together 36.4. Only
  // inv4 is past its due date.
  EXPECT_EQ(b["receivables"], json::parse(R"({"total": 36.4, "overdue": 11.6, "customers": 2})"));
  // inv4 was due on 11 August, 41 days before today, so it lands in days60 and not in days30. The
  // other 24.8 is not yet due.
  EXPECT_EQ(b["aging"], json::parse(R"({"current": 24.8, "days30": 0, "days60": 11.6, "days90": 0, "over90": 0})"));
  ASSERT_EQ(b["top_debtors"].size(), 2u);
  // The larger balance comes first, even though only the second customer has anything overdue.
  EXPECT_EQ(b["top_debtors"][0],
            json({{"customer_id", near}, {"name", "مطعم قريب"}, {"balance", 24.8}, {"overdue", 0}}));
  EXPECT_EQ(b["top_debtors"][1],
            json({{"customer_id", late}, {"name", "محل متأخر"}, {"balance", 11.6}, {"overdue", 11.6}}));
  // Not linked: six posted documents not sent, nothing to attend to.
  EXPECT_EQ(b["einvoicing"], json::parse(R"({"connected": false, "approved": 0, "submitted": 0, "rejected": 0,
                                              "not_submitted": 6, "last_rejected": null})"));
  EXPECT_EQ(d["attention"], json::array());

  const json& recent = d["recent_documents"];
  // Seven documents exist and six are shown, so inv1, the first one made, drops off.
  ASSERT_EQ(recent.size(), 6u);
  EXPECT_EQ(recent[0]["id"], credit_note);
  EXPECT_EQ(recent[0]["kind"], "credit_note");
  EXPECT_EQ(recent[0]["reference"], "CN-2026-0001");
  EXPECT_EQ(recent[1]["id"], draft);
  EXPECT_EQ(recent[1]["status"], "draft");
  // A draft has no number to show; here the reference is null until the document is issued.
  EXPECT_TRUE(recent[1]["reference"].is_null());
  // Ranked by when it was made, not by its issue date: the invoice dated 1 August still stands
  // above yesterday's inv3, which was made earlier in SetUp.
  EXPECT_EQ(recent[3]["id"], inv4);
  EXPECT_EQ(recent[3]["status"], "overdue");
  EXPECT_EQ(recent[3]["customer_name"], "محل متأخر");
  EXPECT_EQ(recent[3]["total"], 11.6);
  EXPECT_EQ(recent[3]["issue_date"], "2026-08-01");
  EXPECT_EQ(recent[3]["jofotara_status"], "not_submitted");
  EXPECT_EQ(recent[4]["status"], "credited");
}

TEST_F(dashboard_figures, areas_without_documents_here_are_left_out_and_payables_come_from_the_books) {
  const std::string supplier = add_supplier("مورد القهوة");
  // An opening balance is enough to owe a supplier, so payables can be checked without any
  // purchase bill.
  ASSERT_EQ(post("suppliers/" + supplier + "/opening-balances", {{"amount", 75.5}}).status, 201);
  const json d = dashboard("")["data"];
  EXPECT_EQ(d["payables"], json::parse(R"({"total": 75.5})"));
  // No cheques, purchase bills or point-of-sale documents are kept here yet.
  for (const char* absent : {"cheques_due", "setup", "appointments", "avg_collection_days"})
    EXPECT_FALSE(d.contains(absent)) << absent;
  // A cashier sees none of the sales figures.
  EXPECT_EQ(dashboard("", "cashier")["data"], json::parse(R"({"attention": []})"));
}

// Cancelling inv4 takes its 11.6 out of the year, 52.2 - 11.6 = 40.6, and also out of the overdue
// count and the ageing.
TEST_F(dashboard_figures, cancelling_and_a_new_day_move_the_figures) {
  ASSERT_EQ(post("invoices/" + inv4 + "/cancel", {{"reason", "خطأ"}}).status, 200);
  const json year = dashboard("?range=year&blocks=aging");
  EXPECT_EQ(year["data"]["sales"]["total"], 40.6);
  EXPECT_EQ(year["data"]["invoice_counts"]["overdue"], 0);
  EXPECT_EQ(year["blocks"]["aging"]["days60"], 0);
  // At 00:30 in Amman the next day, yesterday's 7 days lose 15 September and gain the 22nd.
  t.advance_ms(7 * 3600 * 1000 + 20 * 60 * 1000);
  // The clock has just jumped more than seven hours, so a fresh token keeps this test from
  // depending on how long a sign-in lasts.
  tokens["owner"] = t.sign_in("owner@books.example").access;
  const json next = dashboard("?range=7days");
  EXPECT_EQ(next["period"]["to"], "2026-09-22");
  EXPECT_EQ(next["data"]["sales_series"].back(),
            json::parse(R"({"date": "2026-09-22", "sales": 0, "collections": 0})"));
  // The window is now 16 to 22 September. It still holds the 20th and the 21st, so the total does
  // not move.
  EXPECT_EQ(next["data"]["sales"]["total"], 40.6);
}

}  // namespace
}  // namespace qalamor::server::testing
