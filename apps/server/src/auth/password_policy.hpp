#pragma once
// What makes a password acceptable: 8 to 256 characters with both letters and digits. The
// upper bound is checked before any hashing, so a huge password costs nothing.
#include <string>
#include <string_view>
#include <vector>

namespace qalamor::server::auth {

inline constexpr std::size_t min_password_length = 8;
inline constexpr std::size_t max_password_length = 256;

// More than max_password_length characters (a cheap check on the bytes first).
bool password_too_long(std::string_view password);

// Empty when acceptable; otherwise "length" (too short or too long) and/or "characters".
std::vector<std::string> weak_password_reasons(std::string_view password);

}  // namespace qalamor::server::auth
