#pragma once
// Roles and the permission table the service enforces; the UI consults the same table.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qalamor::server::domain {

// A member's rights in one company: the role and, for the custom role only, its own list.
struct member_rights {
  std::string role;
  std::optional<std::vector<std::string>> permissions;
};

bool is_known_role(std::string_view role);
// owner and super_admin.
bool is_owner(std::string_view role);
// True exactly when the member may do `key` ("invoices.create"). A custom role is judged by
// its own list alone (no list: nothing); built-in roles by the table, where owner, admin
// and super_admin hold everything except the keys an admin never holds; an unknown role
// counts as viewer.
bool can(const member_rights& member, std::string_view key);

// The table entry of a built-in role; {"*"} for the roles that hold everything.
std::span<const std::string_view> role_table(std::string_view role);
// Keys an admin never holds although its entry is "*".
std::span<const std::string_view> admin_exclusions();

}  // namespace qalamor::server::domain
