#include <gtest/gtest.h>

#include "app/demo_data.hpp"
#include "support/test_stack.hpp"

namespace qalamor::server::testing {
namespace {

TEST(demo_data, is_added_once_with_a_complete_company_and_its_two_users) {
  test_stack t;
  auto& s = t.stack();
  auto first = app::seed_demo(s.store(), s.identity(), s.config().password_cost, std::nullopt, t.now());
  ASSERT_TRUE(first) << first.error().detail;
  EXPECT_TRUE(first->created);
  EXPECT_TRUE(first->generated);
  EXPECT_GE(first->password.size(), 8u);

  auto again = app::seed_demo(s.store(), s.identity(), s.config().password_cost, std::string("other pass 1"), t.now());
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->created);

  const auto owner = t.sign_in(app::demo_owner_email, first->password);
  auto me = t.call("GET", "/v1/me", nullptr, bearer(owner.access));
  ASSERT_EQ(me.body["companies"].size(), 1u);
  const json& company = me.body["companies"][0];
  EXPECT_EQ(company["name_ar"], "شركة النور للتجارة");
  EXPECT_EQ(company["role"], "owner");
  EXPECT_EQ(company["v2"]["enabled"], true);
  auto profile = t.call("GET", "/v1/companies/" + company["id"].get<std::string>() + "/settings/company", nullptr,
                        bearer(owner.access));
  ASSERT_EQ(profile.status, 200);
  for (const char* key : {"name_ar", "name", "tax_number", "phone", "email", "address_ar", "province"})
    EXPECT_FALSE(profile.body[key].get<std::string>().empty()) << key;

  const auto cashier = t.sign_in(app::demo_cashier_email, first->password);
  auto cashier_me = t.call("GET", "/v1/me", nullptr, bearer(cashier.access));
  EXPECT_EQ(cashier_me.body["companies"][0]["role"], "cashier");
  // The bell has something to show each of them: their own and the company-wide notifications.
  const std::string bell = "/v1/companies/" + company["id"].get<std::string>() + "/notifications?unread=true&limit=20";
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

TEST(demo_data, refuses_a_weak_given_password) {
  test_stack t;
  auto& s = t.stack();
  auto r = app::seed_demo(s.store(), s.identity(), s.config().password_cost, std::string("1234"), t.now());
  ASSERT_FALSE(r);
}

}  // namespace
}  // namespace qalamor::server::testing
