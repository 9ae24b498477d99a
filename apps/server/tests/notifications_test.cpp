// Notifications through the pipeline: who sees which, the unread filter and limit, read state
// kept per reader, and the refusals.
#include <gtest/gtest.h>

#include "common/crypto.hpp"
#include "db/notifications_repository.hpp"
#include "support/test_stack.hpp"

namespace qalamor::server::testing {
namespace {

// Runs notification requests through the whole server stack and checks what each reader gets back.
// The fixture builds two companies, gives the first an owner, a cashier and a custom-role member,
// moves the clock on, and writes the notifications straight through the repository, since the
// requests here only read and mark them. A row without a user belongs to the whole company while
// its read state is kept per reader, so the tests compare the owner's and the cashier's views of
// the same rows. Sign-in comes after the clock jump, which would outlast an access token.
constexpr std::int64_t minute = 60 * 1000;

class notifications : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = t.add_user("owner@a.example");
    cashier = t.add_user("cashier@a.example");
    custom = t.add_user("custom@a.example");
    outsider = t.add_user("owner@b.example");
    a = t.add_company("شركة أ");
    b = t.add_company("شركة ب");
    t.add_member(a, owner, "owner");
    t.add_member(a, cashier, "cashier");
    t.add_member(a, custom, "custom", std::vector<std::string>{});
    t.add_member(b, outsider, "owner");
    // Ten hours on, the oldest notification, dated 180 minutes back, still falls 420 minutes after
    // the members were added, so no row predates its readers.
    t.advance_ms(600 * minute);
    everyone_old = add(a, std::nullopt, 180);
    owners = add(a, owner, 120);
    cashiers = add(a, cashier, 60);
    everyone_new = add(a, std::nullopt, 30);
    other_company = add(b, std::nullopt, 10);
    o = t.sign_in("owner@a.example");
    c = t.sign_in("cashier@a.example");
  }

  // Writes one notification in a write transaction of its own and returns its id. A nullopt user
  // makes it company-wide. A failed insert returns its error from the lambda instead of a commit,
  // and the EXPECT below reports it; ASSERT would not compile in a function that returns a value.
  std::string add(const std::string& company, std::optional<std::string> user, std::int64_t minutes_ago) {
    std::string id = *crypto::random_uuid();
    auto r = t.stack().store().transact(db::tx_mode::write, [&](db::connection& conn) -> result<db::tx_end> {
      auto in = db::notifications_repository(conn).insert({id, company, user, "test", "إشعار " + id.substr(0, 4), "نص",
                                                           "/invoices", t.now() - minutes_ago * minute, std::nullopt});
      if (!in) return in.error();
      return db::tx_end::commit;
    });
    EXPECT_TRUE(r);
    return id;
  }
  std::string base(const std::string& company) { return "/v1/companies/" + company + "/notifications"; }
  // Keeps the order of the answer, so comparing with an expected vector checks the sorting as well
  // as the selection.
  static std::vector<std::string> ids(const json& body) {
    std::vector<std::string> out;
    for (const auto& n : body["data"]) out.push_back(n["id"]);
    return out;
  }

  test_stack t;
  std::string owner, cashier, custom, outsider, a, b;
  std::string everyone_old, owners, cashiers, everyone_new, other_company;
  session o, c;
};

TEST_F(notifications, list_the_readers_own_and_the_company_wide_newest_first) {
  // Marked before the table runs: the owner then has 2 unread of 3, the cashier still 3 of 3.
  ASSERT_EQ(t.call("PATCH", base(a) + "/" + everyone_new, {{"is_read", true}}, bearer(o.access)).status, 200);
  // want is in answer order, total counts the matches of the filter and not the page, and more
  // says whether a next_cursor is expected. With limit=2 the owner gets two ids, a total of 3 and
  // a cursor.
  struct row {
    std::string who, query;
    std::vector<std::string> want;
    std::int64_t total;
    bool more;
  };
  const row rows[] = {
      {"owner", "", {everyone_new, owners, everyone_old}, 3, false},
      {"owner", "?unread=true&limit=20", {owners, everyone_old}, 2, false},
      {"owner", "?unread=false", {everyone_new, owners, everyone_old}, 3, false},
      {"owner", "?limit=2", {everyone_new, owners}, 3, true},
      {"owner", "?unread=true&limit=1", {owners}, 2, true},
      // The owner reading a company-wide notification leaves it unread for the cashier.
      {"cashier", "?unread=true&limit=20", {everyone_new, cashiers, everyone_old}, 3, false},
      {"cashier", "?page=2&page_size=2", {everyone_old}, 3, false},
  };
  for (const auto& r : rows) {
    const auto& token = r.who == "owner" ? o.access : c.access;
    auto res = t.call("GET", base(a) + r.query, nullptr, bearer(token));
    ASSERT_EQ(res.status, 200) << r.who << r.query << res.raw.body;
    EXPECT_EQ(ids(res.body), r.want) << r.who << r.query;
    EXPECT_EQ(res.body["total"], r.total) << r.who << r.query;
    EXPECT_EQ(res.body.contains("next_cursor"), r.more) << r.who << r.query;
  }
  // The cursor carries on after the second row, which leaves the oldest one for the next page.
  auto first = t.call("GET", base(a) + "?limit=2", nullptr, bearer(o.access));
  auto next = t.call("GET", base(a) + "?limit=2&cursor=" + first.body["next_cursor"].get<std::string>(), nullptr,
                     bearer(o.access));
  EXPECT_EQ(ids(next.body), std::vector<std::string>{everyone_old});

  // data[0] is everyone_new, marked read at the start and company-wide; data[1] is the owner's
  // own, hence for_me_only.
  const json& n = first.body["data"][0];
  EXPECT_EQ(n["is_read"], true);
  EXPECT_EQ(n["for_me_only"], false);
  EXPECT_EQ(first.body["data"][1]["for_me_only"], true);
  for (const char* key : {"title", "body", "action_url", "created_at", "kind"}) EXPECT_TRUE(n[key].is_string()) << key;
}

TEST_F(notifications, marking_one_and_all_read_is_the_readers_alone) {
  auto one = t.call("PATCH", base(a) + "/" + owners, {{"is_read", true}}, bearer(o.access));
  ASSERT_EQ(one.status, 200);
  EXPECT_EQ(one.body["id"], owners);
  EXPECT_EQ(one.body["is_read"], true);
  EXPECT_TRUE(one.body["read_at"].is_string());

  auto all = t.call("POST", base(a) + "/read-all", nullptr, bearer(o.access));
  ASSERT_EQ(all.status, 200);
  EXPECT_EQ(all.body["updated"], 2);  // the two company-wide ones; the owner's was read already
  EXPECT_EQ(t.call("GET", base(a) + "?unread=true", nullptr, bearer(o.access)).body["data"].size(), 0u);
  // The owner's read-all leaves the cashier's state alone: both company-wide rows and the
  // cashier's own are still unread.
  EXPECT_EQ(t.call("GET", base(a) + "?unread=true", nullptr, bearer(c.access)).body["total"], 3);
  // updated counts rows that changed, so a repeat reports 0.
  EXPECT_EQ(t.call("POST", base(a) + "/read-all", nullptr, bearer(o.access)).body["updated"], 0);

  auto unread = t.call("PATCH", base(a) + "/" + everyone_old, {{"is_read", false}}, bearer(o.access));
  EXPECT_EQ(unread.body["is_read"], false);
  EXPECT_EQ(ids(t.call("GET", base(a) + "?unread=true", nullptr, bearer(o.access)).body),
            std::vector<std::string>{everyone_old});
}

TEST_F(notifications, refuse_other_companies_other_readers_and_bad_input) {
  const auto x = t.sign_in("owner@b.example");
  const auto k = t.sign_in("custom@a.example");
  struct row {
    std::string method, path;
    json body;
    std::string token;
    int status;
    std::string field;
  };
  // Records out of the reader's reach answer 404 just like an id that does not exist, so the
  // status does not tell the two apart. The fourth row goes through the owner's own company, where
  // membership passes and the notification id itself has to be refused.
  const row rows[] = {
      {"GET", base(a), nullptr, x.access, 404, ""},  // not a member
      {"POST", base(a) + "/read-all", nullptr, x.access, 404, ""},
      {"GET", base(b), nullptr, o.access, 404, ""},
      {"PATCH", base(a) + "/" + other_company, {{"is_read", true}}, o.access, 404, ""},  // another company's
      {"PATCH", base(b) + "/" + other_company, {{"is_read", true}}, o.access, 404, ""},
      {"PATCH", base(a) + "/" + cashiers, {{"is_read", true}}, o.access, 404, ""},  // another reader's
      {"PATCH", base(a) + "/no-such-id", {{"is_read", true}}, o.access, 404, ""},
      {"PATCH", base(a) + "/" + owners, {{"is_read", "yes"}}, o.access, 422, "is_read"},
      {"PATCH", base(a) + "/" + owners, json::object(), o.access, 422, "is_read"},
      {"GET", base(a) + "?unread=maybe", nullptr, o.access, 422, "unread"},
      {"GET", base(a) + "?limit=0", nullptr, o.access, 422, "limit"},
      {"GET", base(a) + "?limit=101", nullptr, o.access, 422, "limit"},
      {"GET", base(a), nullptr, "", 401, ""},
      // The bell is every member's: a role holding no permission at all still reads it.
      {"GET", base(a) + "?unread=true&limit=20", nullptr, k.access, 200, ""},
  };
  for (const auto& r : rows) {
    // The row with an empty token sends no bearer header at all, which is what earns the 401.
    auto res = t.call(r.method, r.path, r.body, r.token.empty() ? header_list{} : bearer(r.token));
    EXPECT_EQ(res.status, r.status) << r.method << " " << r.path << " " << res.raw.body;
    if (!r.field.empty()) {
      ASSERT_EQ(res.body["fields"].size(), 1u) << r.path;
      EXPECT_EQ(res.body["fields"][0]["path"], r.field);
    }
  }
  // Nothing was marked by the refused calls.
  EXPECT_EQ(t.call("GET", base(b) + "?unread=true", nullptr, bearer(x.access)).body["total"], 1);
  // This includes the cashier's own row, which the owner tried to mark above.
  EXPECT_EQ(t.call("GET", base(a) + "?unread=true", nullptr, bearer(c.access)).body["total"], 3);
}

}  // namespace
}  // namespace qalamor::server::testing
