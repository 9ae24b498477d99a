#pragma once
// Small text helpers shared by the layers.
#include <string>
#include <string_view>

namespace qalamor::server::text {

std::string_view trim(std::string_view s);  // ASCII white space at both ends
std::string lower_ascii(std::string_view s);
bool iequals(std::string_view a, std::string_view b);  // ASCII case-insensitive
bool starts_with_ci(std::string_view s, std::string_view prefix);
std::size_t utf8_length(std::string_view s);  // code points; invalid bytes count one each
// One "@" with non-blank parts and a dot inside the domain part.
bool looks_like_email(std::string_view s);
std::string url_encode(std::string_view s);  // every byte outside A-Z a-z 0-9 - _ . ~ as %XX

}  // namespace qalamor::server::text
