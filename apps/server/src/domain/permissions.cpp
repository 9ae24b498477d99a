/*
 * Answers whether a member may do a keyed action. The decision in can goes by role: a custom role
 * is looked up in the member's own list, any other role in the fixed table, whose entry is a list
 * of keys or the single key "*" that matches every key. The admin exclusions are tested before the
 * table, because "*" would otherwise grant them. The lists have static storage, so the spans
 * handed out stay valid for the life of the program.
 */
#include "domain/permissions.hpp"

#include <algorithm>
#include <array>

namespace qalamor::server::domain {
namespace {

constexpr std::string_view all[] = {"*"};
constexpr std::string_view accountant[] = {"invoices.view",
                                           "customers.view",
                                           "products.view",
                                           "quotes.view",
                                           "payments.view",
                                           "purchases.view",
                                           "suppliers.view",
                                           "supplier_payments.view",
                                           "expenses.view",
                                           "inventory.view",
                                           "reports.view",
                                           "accounting.view",
                                           "cheques.view",
                                           "pos.view",
                                           "projects.view",
                                           "settings.view",
                                           "invoices.create",
                                           "customers.create",
                                           "quotes.create",
                                           "payments.create",
                                           "purchases.create",
                                           "suppliers.create",
                                           "supplier_payments.create",
                                           "expenses.create"};
constexpr std::string_view sales[] = {"invoices.view",    "customers.view", "products.view",  "quotes.view",
                                      "payments.view",    "pos.view",       "cheques.view",   "invoices.create",
                                      "customers.create", "quotes.create",  "payments.create"};
constexpr std::string_view cashier[] = {"pos.view", "products.view", "customers.view"};
constexpr std::string_view storekeeper[] = {"products.view", "inventory.view", "purchases.view"};
constexpr std::string_view viewer[] = {"invoices.view", "customers.view", "products.view",
                                       "quotes.view",   "payments.view",  "reports.view"};
constexpr std::string_view auditor[] = {"invoices.view",  "customers.view", "products.view",   "quotes.view",
                                        "payments.view",  "purchases.view", "suppliers.view",  "expenses.view",
                                        "inventory.view", "reports.view",   "accounting.view", "cheques.view"};
constexpr std::string_view exclusions[] = {"subscriptions.manage", "team.remove", "team.change_roles"};
// A C++ array cannot have zero elements, so this one holds a single element that the table leaves
// out by taking a span of length 0 over it.
constexpr std::string_view none[] = {""};

struct entry {
  std::string_view role;
  std::span<const std::string_view> keys;
};
// The array size is written out, so a new role needs both its row and a larger count. A row is
// also what makes a name pass is_known_role; custom has one for that reason, with no keys, since
// can judges it before reaching the table.
const std::array<entry, 10> table{{
    {"owner", all},
    {"admin", all},
    {"super_admin", all},
    {"accountant", accountant},
    {"sales", sales},
    {"cashier", cashier},
    {"storekeeper", storekeeper},
    {"viewer", viewer},
    {"auditor", auditor},
    {"custom", std::span<const std::string_view>(none, 0)},
}};

bool contains(std::span<const std::string_view> keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool is_known_role(std::string_view role) {
  return std::any_of(table.begin(), table.end(), [&](const entry& e) { return e.role == role; });
}

bool is_owner(std::string_view role) { return role == "owner" || role == "super_admin"; }

// An unknown name gets the viewer list, not an empty one, so a caller that has to tell unknown
// roles apart must ask is_known_role.
std::span<const std::string_view> role_table(std::string_view role) {
  for (const auto& e : table)
    if (e.role == role) return e.keys;
  return viewer;
}

std::span<const std::string_view> admin_exclusions() { return exclusions; }

bool can(const member_rights& member, std::string_view key) {
  // Without this test an empty key would pass for the roles that hold "*".
  if (key.empty()) return false;
  if (member.role == "custom") {
    // A missing list and an empty list both grant nothing. Entries are compared as plain text, so
    // "*" in a custom list is no wildcard.
    if (!member.permissions) return false;
    return std::find(member.permissions->begin(), member.permissions->end(), key) != member.permissions->end();
  }
  // Only the exact role admin loses these keys: for team.remove the answer is false to admin but
  // true to owner and super_admin.
  if (member.role == "admin" && contains(exclusions, key)) return false;
  const auto keys = role_table(member.role);
  return contains(keys, "*") || contains(keys, key);
}

}  // namespace qalamor::server::domain
