#pragma once
// What a table key may look like. The generator refuses files whose key breaks these rules
// and the lookup refuses request paths that break them, so both sides agree on one grammar.
// Header-only: the generator includes it without linking the host's code.
#include <string_view>

namespace qalamor::assets {

// A byte allowed inside a key segment: printable ASCII other than the space and the bytes
// that would be read as an escape, a query, a fragment or a Windows separator.
constexpr bool is_key_byte(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u < 0x21 || u > 0x7e) return false;
  return c != '%' && c != '\\' && c != '?' && c != '#';
}

// "/" followed by one or more non-empty segments separated by "/", none of them "." or "..".
constexpr bool is_valid_key(std::string_view key) {
  if (key.size() < 2 || key.front() != '/') return false;
  std::size_t start = 1;
  while (start <= key.size()) {
    std::size_t end = key.find('/', start);
    if (end == std::string_view::npos) end = key.size();
    const std::string_view segment = key.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      if (!is_key_byte(c)) return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace qalamor::assets
