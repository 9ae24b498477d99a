#pragma once
// Release versions: major.minor.patch, optionally with a leading "v" and a pre-release or
// build part, which the comparison ignores.
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qalamor::update {

struct version {
  std::uint32_t major = 0, minor = 0, patch = 0;
  friend auto operator<=>(const version&, const version&) = default;
};

// ^v?(\d{1,9})\.(\d{1,9})\.(\d{1,9})(?:[-+][0-9A-Za-z.+-]*)?$ after trimming spaces;
// nullopt for anything else.
std::optional<version> parse_version(std::string_view text);

}  // namespace qalamor::update
