#pragma once
// The values that cross the storage interface: parameters bound into SQL and the cells of
// result rows. Money is always an integer number of fils, never a double.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qalamor::server::db {

using value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using row = std::vector<value>;
using rows = std::vector<row>;

inline value flag(bool b) { return std::int64_t{b ? 1 : 0}; }
inline value optional_int(const std::optional<std::int64_t>& v) { return v ? value{*v} : value{nullptr}; }
inline value optional_text(const std::optional<std::string>& v) { return v ? value{*v} : value{nullptr}; }

inline bool is_null(const value& v) { return std::holds_alternative<std::nullptr_t>(v); }

inline std::string text(const value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  return {};
}

inline std::int64_t integer(const value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  return 0;
}

inline std::optional<std::int64_t> opt_integer(const value& v) {
  if (is_null(v)) return std::nullopt;
  return integer(v);
}

inline std::optional<std::string> opt_text(const value& v) {
  if (is_null(v)) return std::nullopt;
  return text(v);
}

}  // namespace qalamor::server::db
