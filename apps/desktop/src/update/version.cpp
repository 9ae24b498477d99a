/*
 * Parses version texts into three numbers that compare in the order major, minor, patch. The text
 * is read once from left to right, and the first character that does not fit ends the parse with
 * nullopt.
 */
#include "update/version.hpp"

namespace qalamor::update {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_suffix_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' || c == '-';
}

// 1 to 9 digits at `pos`, advancing it.
std::optional<std::uint32_t> number(std::string_view s, std::size_t& pos) {
  std::size_t start = pos;
  // Nine digits at most give 999999999, which fits 32 bits, so n cannot overflow. A tenth digit is
  // refused below, not left for the caller.
  std::uint32_t n = 0;
  while (pos < s.size() && is_digit(s[pos]) && pos - start < 9) n = n * 10 + std::uint32_t(s[pos++] - '0');
  if (pos == start || (pos < s.size() && is_digit(s[pos]))) return std::nullopt;
  return n;
}

}  // namespace

std::optional<version> parse_version(std::string_view s) {
  auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  std::size_t pos = 0;
  if (pos < s.size() && s[pos] == 'v') ++pos;
  version v;
  std::uint32_t* parts[] = {&v.major, &v.minor, &v.patch};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (pos >= s.size() || s[pos] != '.') return std::nullopt;
      ++pos;
    }
    auto n = number(s, pos);
    if (!n) return std::nullopt;
    *parts[i] = *n;
  }
  // "v1.2.3" ends here. "1.2.3-rc.1" goes on and yields the same three numbers; its suffix is
  // checked for allowed characters and then dropped. An empty suffix, as in "1.2.3-", passes.
  if (pos == s.size()) return v;
  if (s[pos] != '-' && s[pos] != '+') return std::nullopt;
  for (++pos; pos < s.size(); ++pos) {
    if (!is_suffix_char(s[pos])) return std::nullopt;
  }
  return v;
}

}  // namespace qalamor::update
