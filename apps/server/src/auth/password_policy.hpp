#pragma once
// What makes a password acceptable: at least 8 characters with both letters and digits.
#include <string>
#include <string_view>
#include <vector>

namespace qalamor::server::auth {

inline constexpr std::size_t min_password_length = 8;

// Empty when acceptable; otherwise "length" and/or "characters".
std::vector<std::string> weak_password_reasons(std::string_view password);

}  // namespace qalamor::server::auth
