// The role and permission table.
#include <gtest/gtest.h>

#include "domain/permissions.hpp"

namespace qalamor::server::domain {
namespace {

// Asks can() about pairs of role and key, then checks the helpers that classify role names. For
// the built-in roles the answer comes from the role alone, and the rows pass no list; for "custom"
// it comes from the member's own list. The rows pair something a role may do with something near
// it that it may not, so a table that is too wide fails as surely as one that is too narrow.
TEST(permissions, answer_by_role_table_exclusions_and_custom_lists) {
  using list = std::optional<std::vector<std::string>>;
  struct row {
    std::string role;
    list permissions;
    std::string key;
    bool want;
  };
  // No list and an empty list mean the same for a custom role: nothing is granted. An empty key is
  // refused even to an owner, so a forgotten permission name does not pass.
  const row rows[] = {
      {"owner", std::nullopt, "team.change_roles", true},
      {"owner", std::nullopt, "settings.company", true},
      {"super_admin", std::nullopt, "subscriptions.manage", true},
      {"admin", std::nullopt, "settings.company", true},
      {"admin", std::nullopt, "team.remove", false},
      {"admin", std::nullopt, "team.change_roles", false},
      {"admin", std::nullopt, "subscriptions.manage", false},
      {"accountant", std::nullopt, "supplier_payments.create", true},
      {"accountant", std::nullopt, "settings.view", true},
      {"accountant", std::nullopt, "settings.company", false},
      {"sales", std::nullopt, "invoices.create", true},
      {"sales", std::nullopt, "purchases.view", false},
      {"cashier", std::nullopt, "pos.view", true},
      {"cashier", std::nullopt, "settings.view", false},
      {"storekeeper", std::nullopt, "inventory.view", true},
      {"storekeeper", std::nullopt, "inventory.adjust", false},
      {"viewer", std::nullopt, "reports.view", true},
      {"auditor", std::nullopt, "accounting.view", true},
      {"auditor", std::nullopt, "accounting.post", false},
      {"mystery", std::nullopt, "reports.view", true},  // an unknown role reads as viewer
      {"mystery", std::nullopt, "invoices.create", false},
      {"custom", list{{"invoices.view", "settings.company"}}, "settings.company", true},
      {"custom", list{{"invoices.view"}}, "invoices.create", false},
      {"custom", std::nullopt, "invoices.view", false},  // a custom role without a list holds nothing
      {"custom", list{std::vector<std::string>{}}, "invoices.view", false},
      {"owner", std::nullopt, "", false},
  };
  for (const auto& r : rows) EXPECT_EQ(can({r.role, r.permissions}, r.key), r.want) << r.role << " " << r.key;
}

TEST(permissions, know_the_owners_and_roles) {
  EXPECT_TRUE(is_owner("owner"));
  EXPECT_TRUE(is_owner("super_admin"));
  EXPECT_FALSE(is_owner("admin"));
  for (const char* role : {"owner", "admin", "super_admin", "accountant", "sales", "cashier", "storekeeper", "viewer",
                           "auditor", "custom"})
    EXPECT_TRUE(is_known_role(role)) << role;
  // can() does not depend on this check: an unlisted role such as "mystery" above is still
  // answered with the viewer's rights.
  EXPECT_FALSE(is_known_role("root"));
}

}  // namespace
}  // namespace qalamor::server::domain
