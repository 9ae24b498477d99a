// The dashboard: periods in Amman days, range and blocks validation, the shape of every block
// for a company without documents, and what each role sees.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <limits>

#include "domain/amman_calendar.hpp"
#include "domain/dashboard.hpp"
#include "support/test_stack.hpp"

namespace qalamor::server::testing {
namespace {

// 2026-03-10T22:30:00Z is already 11 March, 01:30, in Amman.
constexpr std::int64_t late_evening_utc = 1773181800000;

// Both ends are whole Amman days and the last is included: 5 to 11 March is 7 days. In
// milliseconds the end is midnight after the last day, so until_ms - from_ms is exactly 7 x 24
// hours.
TEST(dashboard_period, counts_amman_days_back_from_today) {
  struct row {
    std::string range, from, to;
    std::int64_t from_ms;
  };
  const row rows[] = {
      {"7days", "2026-03-05", "2026-03-11", 1772658000000},  // 2026-03-04T21:00Z
      {"14days", "2026-02-26", "2026-03-11", 1772053200000},
      {"", "2026-02-26", "2026-03-11", 1772053200000},       // the default
      {"month", "2026-02-10", "2026-03-11", 1770670800000},  // the last 30 days
      {"year", "2026-01-01", "2026-03-11", 1767214800000},   // 2025-12-31T21:00Z
  };
  // Only the start depends on the range; the last day and until_ms are the same in every row. A
  // UTC reading of the clock would end one day early, on 10 March.
  for (const auto& r : rows) {
    auto p = domain::dashboard_period_of(r.range, late_evening_utc);
    ASSERT_TRUE(p) << r.range;
    EXPECT_EQ(domain::iso_date(p->from), r.from) << r.range;
    EXPECT_EQ(domain::iso_date(p->to), r.to) << r.range;
    EXPECT_EQ(p->from_ms, r.from_ms) << r.range;
    EXPECT_EQ(p->until_ms, 1773262800000) << r.range;  // 12 March 00:00 Amman
  }
  // Names must match exactly, case included. The clock value of 0 plays no part, because the range
  // itself is refused.
  for (const char* bad : {"30days", "YEAR", "week", "7"}) EXPECT_FALSE(domain::dashboard_period_of(bad, 0)) << bad;
}

TEST(dashboard_figures_of, leave_out_a_sum_that_does_not_fit_and_count_as_the_list_does) {
  auto p = domain::dashboard_period_of("7days", late_evening_utc);
  ASSERT_TRUE(p);
  domain::dashboard_books books;
  // One such amount fits in 64 bits but two added together do not, so a sum over two days or two
  // customers overflows while each entry is valid.
  constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max() - 1;
  books.sales_days = {{"2026-03-09", big, 1, 0, 0}, {"2026-03-10", big, 1, 0, 0}};
  // Amounts are whole thousandths: 1500 here comes out as 1.5 below.
  books.receipt_days = {{"2026-03-10", 1500, 1}};
  // Both customers hold the large amount in the same age column, so that column's sum is the one
  // that cannot be formed.
  books.open = {{std::string("c1"), 0, big, 0, 0, 0, 1, 1, 0}, {std::string("c2"), 0, big, 0, 0, 0, 1, 1, 0}};
  domain::company_record company;
  const domain::member_rights owner{"owner", std::nullopt};
  // A figure that does not fit is dropped by itself. Sales go but collections stay, and
  // receivables is still answered without its overdue amount.
  const json out = domain::dashboard_json(*p, {"aging", "receivables"}, company, owner, books);
  EXPECT_FALSE(out["data"].contains("sales"));  // never a wrapped or made-up total
  EXPECT_EQ(out["data"]["collections"], json::parse(R"({"total": 1.5, "count": 1})"));
  EXPECT_FALSE(out["blocks"].contains("aging"));
  EXPECT_FALSE(out["blocks"]["receivables"].contains("overdue"));
  // Every day of the period, in order, days without documents at zero.
  const json& series = out["data"]["sales_series"];
  // The books name only 9 and 10 March, so the other days must be filled in from the period. Index
  // 0 is 5 March, which makes index 5 the 10th, the day of the receipt.
  ASSERT_EQ(series.size(), 7u);
  EXPECT_EQ(series[0], json({{"date", "2026-03-05"}, {"sales", 0}, {"collections", 0}}));
  EXPECT_EQ(series[6], json({{"date", "2026-03-11"}, {"sales", 0}, {"collections", 0}}));
  EXPECT_EQ(series[5]["collections"], 1.5);

  // Paid is what is posted, less what is open and what credit notes took in full.
  const std::vector<domain::dashboard_state_count> states = {
      {"draft", "standard", "not_submitted", 3, 0},   {"draft", "standard", "rejected", 1, 0},
      {"issued", "standard", "not_submitted", 10, 2}, {"sent", "debit_note", "approved", 2, 0},
      {"issued", "credit_note", "approved", 4, 0},    {"cancelled", "standard", "not_submitted", 5, 0}};
  // The last three numbers are open invoices, those overdue, and those still shown as issued. For
  // c1 that is 3, 1 and 1, which leaves one that counts as neither. The row without a customer
  // counts as well.
  const std::vector<domain::dashboard_open_customer> open = {{std::string("c1"), 0, 0, 0, 0, 0, 3, 1, 1},
                                                             {std::nullopt, 0, 0, 0, 0, 0, 2, 0, 2}};
  const auto c = domain::dashboard_counts_of(states, open);
  // Drafts add up whatever their e-invoicing state: 3 + 1.
  EXPECT_EQ(c.draft, 4);
  // The open rows give 1 + 2 = 3 invoices shown as issued, and the 4 credit notes are added to
  // them.
  EXPECT_EQ(c.issued, 3 + 4);
  EXPECT_EQ(c.overdue, 1);
  // Posted are 10 invoices and 2 debit notes. Less 2 credited and 3 + 2 open, 5 are paid; the
  // credit notes and the 5 cancelled ones do not enter.
  EXPECT_EQ(c.paid, 12 - 2 - 5);
}

class dashboard : public ::testing::Test {
 protected:
  void SetUp() override {
    // Companies without books: every block in its empty shape.
    a = t.add_company("شركة أ", true, false);
    b = t.add_company("شركة ب", true, false);
    // Each role gets its own user and token in the first company, with the token kept under the
    // role's name, so a test changes role by changing the key.
    for (const char* role : {"owner", "accountant", "sales", "cashier", "storekeeper", "viewer", "auditor"}) {
      const std::string email = std::string(role) + "@a.example";
      t.add_member(a, t.add_user(email), role);
      tokens[role] = t.sign_in(email).access;
    }
    // This user belongs only to the second company, and the first company's owner is not a member
    // of it, which the 404 check relies on.
    t.add_member(b, t.add_user("owner@b.example"), "owner");
  }
  // The query is appended as it is, so callers write the question mark and any encoding
  // themselves.
  std::string path(const std::string& company, const std::string& query = "") {
    return "/v1/companies/" + company + "/screens/dashboard" + query;
  }

  test_stack t;
  std::string a, b;
  std::map<std::string, std::string> tokens;
};

// Errors in both parameters come back together, range before blocks, rather than stopping at the
// first. An empty blocks value is accepted, not treated as an unknown name.
TEST_F(dashboard, validates_range_and_blocks_with_fields) {
  struct row {
    std::string query;
    int status;
    std::vector<std::string> fields;
  };
  const row rows[] = {
      {"", 200, {}},
      {"?range=7days&blocks=cash", 200, {}},
      {"?range=year&blocks=", 200, {}},
      {"?range=bogus", 422, {"range"}},
      {"?range=14days&blocks=cash,stock", 422, {"blocks"}},
      {"?range=week&blocks=sales", 422, {"range", "blocks"}},
  };
  for (const auto& r : rows) {
    auto res = t.call("GET", path(a, r.query), nullptr, bearer(tokens["owner"]));
    EXPECT_EQ(res.status, r.status) << r.query << res.raw.body;
    // Accepted answers have no error code or fields to compare.
    if (r.status != 422) continue;
    EXPECT_EQ(res.body["code"], "validation_failed");
    std::vector<std::string> got;
    for (const auto& f : res.body["fields"]) got.push_back(f["path"]);
    EXPECT_EQ(got, r.fields) << r.query;
  }
  // All unknown names are gathered into one message, joined by the Arabic comma; the known name
  // cash does not stop the others from being reported.
  auto bad = t.call("GET", path(a, "?blocks=cash,stock,payroll"), nullptr, bearer(tokens["owner"]));
  EXPECT_NE(bad.body["fields"][0]["message"].get<std::string>().find("stock، payroll"), std::string::npos);
}

TEST_F(dashboard, a_company_without_documents_answers_every_block_in_its_shape) {
  auto res = t.call("GET", path(a, "?range=14days&blocks=cash,receivables,aging,top_debtors,low_stock,einvoicing"),
                    nullptr, bearer(tokens["owner"]));
  ASSERT_EQ(res.status, 200) << res.raw.body;
  const json want = json::parse(R"({
    "cash": {"total": 0, "accounts": []},
    "receivables": {"total": 0, "overdue": 0, "customers": 0},
    "aging": {"current": 0, "days30": 0, "days60": 0, "days90": 0, "over90": 0},
    "top_debtors": [],
    "low_stock": {"items": [], "count": 0},
    "einvoicing": {"connected": false, "approved": 0, "submitted": 0, "rejected": 0, "not_submitted": 0,
                   "last_rejected": null}
  })");
  // Whole objects are compared, so a missing key, an extra key or a null in place of a zero fails
  // as much as a wrong number.
  EXPECT_EQ(res.body["blocks"], want);
  EXPECT_EQ(res.body["range"], "14days");
  // Taken from the stack's own clock, so the expected day does not depend on when the test runs.
  const auto today = domain::iso_date(domain::amman_day(t.now()));
  EXPECT_EQ(res.body["period"]["to"], today);
  EXPECT_EQ(res.body["period"]["range"], "14days");
  EXPECT_TRUE(res.body["period"]["from"].is_string());
  const json& data = res.body["data"];
  EXPECT_EQ(data["sales"], json::parse(R"({"total": 0, "count": 0})"));
  EXPECT_EQ(data["collections"], json::parse(R"({"total": 0, "count": 0})"));
  EXPECT_EQ(data["invoice_counts"], json::parse(R"({"draft": 0, "issued": 0, "paid": 0, "overdue": 0})"));
  EXPECT_EQ(data["payables"], json::parse(R"({"total": 0})"));
  EXPECT_EQ(data["attention"], json::array());
  for (const char* list : {"recent_documents", "best_sellers"}) EXPECT_EQ(data[list], json::array());
  // Every day of the period, the last one today.
  ASSERT_EQ(data["sales_series"].size(), 14u);
  EXPECT_EQ(data["sales_series"].back(), json({{"date", today}, {"sales", 0}, {"collections", 0}}));
  EXPECT_FALSE(data.contains("cheques_due"));  // no cheques are kept here yet

  // Spaces around a name are ignored and a repeated name counts once: three entries give two
  // blocks.
  auto subset = t.call("GET", path(a, "?blocks=aging, cash,aging"), nullptr, bearer(tokens["owner"]));
  EXPECT_EQ(subset.body["blocks"], json::parse(R"({"aging": {"current": 0, "days30": 0, "days60": 0, "days90": 0,
            "over90": 0}, "cash": {"total": 0, "accounts": []}})"));
}

// What a role may not see is absent from the answer, not sent as zero or null, so the lists of
// keys are compared. The status is 200 even for the cashier, who gets no blocks and only
// attention.
TEST_F(dashboard, leaves_out_what_the_role_may_not_see_and_hides_other_companies) {
  const std::string all = "?blocks=cash,receivables,aging,top_debtors,low_stock,einvoicing";
  struct row {
    std::string role;
    std::vector<std::string> blocks;  // sorted
    std::vector<std::string> data;
  };
  const row rows[] = {
      {"owner",
       {"aging", "cash", "einvoicing", "low_stock", "receivables", "top_debtors"},
       {"attention", "best_sellers", "collections", "invoice_counts", "payables", "recent_documents", "sales",
        "sales_series"}},
      {"accountant",
       {"aging", "cash", "einvoicing", "low_stock", "receivables", "top_debtors"},
       {"attention", "best_sellers", "collections", "invoice_counts", "payables", "recent_documents", "sales",
        "sales_series"}},
      {"sales",
       {"aging", "einvoicing", "receivables", "top_debtors"},
       {"attention", "best_sellers", "collections", "invoice_counts", "recent_documents", "sales", "sales_series"}},
      {"cashier", {}, {"attention"}},
      {"storekeeper", {"low_stock"}, {"attention", "payables"}},
      {"viewer",
       {"aging", "einvoicing", "receivables", "top_debtors"},
       {"attention", "best_sellers", "collections", "invoice_counts", "recent_documents", "sales", "sales_series"}},
  };
  for (const auto& r : rows) {
    auto res = t.call("GET", path(a, all), nullptr, bearer(tokens[r.role]));
    ASSERT_EQ(res.status, 200) << r.role;
    std::vector<std::string> blocks, data;
    for (const auto& [k, v] : res.body["blocks"].items()) blocks.push_back(k);
    for (const auto& [k, v] : res.body["data"].items()) data.push_back(k);
    // The rows list their keys in sorted order, so sorting here makes the comparison independent
    // of the order in which the server wrote them.
    std::sort(blocks.begin(), blocks.end());
    std::sort(data.begin(), data.end());
    EXPECT_EQ(blocks, r.blocks) << r.role;
    EXPECT_EQ(data, r.data) << r.role;
  }
  // Another company and one that does not exist both answer 404, so the caller cannot tell which
  // ids are in use. Without a token the answer is 401.
  EXPECT_EQ(t.call("GET", path(b), nullptr, bearer(tokens["owner"])).status, 404);
  EXPECT_EQ(t.call("GET", path("no-such-company"), nullptr, bearer(tokens["owner"])).status, 404);
  EXPECT_EQ(t.call("GET", path(a), nullptr, {}).status, 401);
}

TEST_F(dashboard, the_shell_requests_answer_over_a_loopback_port) {
  const auto owner = tokens["owner"];
  // Requests here go through a real socket and HTTP parser. The server is declared before the
  // client, so the client is destroyed first.
  live_server server(t);
  httplib::Client client("127.0.0.1", server.port());
  const httplib::Headers auth{{"Authorization", "Bearer " + owner}};
  auto dash = client.Get(
      path(a, "?range=14days&blocks=cash%2Creceivables%2Caging%2Ctop_debtors%2Clow_stock%2Ceinvoicing"), auth);
  // The result is false when no response arrived at all, and reading it would then be invalid, so
  // the test must stop here.
  ASSERT_TRUE(dash);
  EXPECT_EQ(dash->status, 200);
  // Six blocks prove that each %2C was decoded to a comma before the list was split; otherwise the
  // whole text would be one unknown name.
  EXPECT_EQ(parse_json(dash->body)["blocks"].size(), 6u);
  auto bell = client.Get("/v1/companies/" + a + "/notifications?unread=true&limit=20", auth);
  ASSERT_TRUE(bell);
  EXPECT_EQ(bell->status, 200);
  EXPECT_EQ(parse_json(bell->body)["data"], json::array());
  auto refused = client.Get(path(a, "?range=forever"), auth);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 422);
  EXPECT_EQ(parse_json(refused->body)["fields"][0]["path"], "range");
}

}  // namespace
}  // namespace qalamor::server::testing
