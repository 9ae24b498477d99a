#pragma once
// What the server's fuzz targets share: failing loudly, and reading an input as a few
// separate texts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace qalamor::server::fuzz {

[[noreturn]] inline void die(const char* why, std::string_view detail = {}) {
  std::fprintf(stderr, "%s: %.*s\n", why, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The input's bytes cut at each `separator`, at most `parts` pieces (the last keeps the rest).
inline std::vector<std::string_view> pieces(std::string_view input, char separator, std::size_t parts) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < parts) {
    const auto at = input.find(separator);
    if (at == std::string_view::npos) break;
    out.push_back(input.substr(0, at));
    input.remove_prefix(at + 1);
  }
  out.push_back(input);
  return out;
}

}  // namespace qalamor::server::fuzz
