/*
 * Builds a Content-Security-Policy string from a fixed list of directives in which connect-src
 * alone varies. Each source from the caller is checked before it is appended, and the first bad
 * one ends the build with an error, so a partial policy is not returned.
 */
#include "assets/content_policy.hpp"

#include <algorithm>

namespace qalamor::assets {
namespace {

bool is_safe_source(std::string_view source) {
  if (source.empty()) return false;
  return std::all_of(source.begin(), source.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u > 0x7e) return false;  // space, control and non-ASCII bytes
    return c != ';' && c != ',' && c != '\'' && c != '"';
  });
}

}  // namespace

result<std::string> ui_content_policy(const std::vector<std::string>& connect_sources) {
  std::string connect = "'self'";
  // Views into connect_sources, which outlives them and is not changed here.
  std::vector<std::string_view> seen;
  for (std::size_t i = 0; i < connect_sources.size(); ++i) {
    const std::string& source = connect_sources[i];
    if (!is_safe_source(source)) {
      // The message gives the one-based position of the source, not its text.
      return error{"content_policy", "connect-src source " + std::to_string(i + 1) +
                                         " must be printable ASCII without spaces, ';', ',' or quotes"};
    }
    if (std::find(seen.begin(), seen.end(), source) != seen.end()) continue;
    seen.push_back(source);
    connect += ' ';
    connect += source;
  }

  // The table holds connect as a view, so the string has to be complete before this point;
  // appending later could leave the view dangling.
  const std::pair<std::string_view, std::string_view> directives[] = {
      {"default-src", "'self'"},
      {"script-src", "'self'"},
      {"style-src", "'self' 'unsafe-inline'"},
      {"font-src", "'self' data:"},
      {"img-src", "'self' data: blob: https:"},
      {"connect-src", connect},
      {"frame-src", "'self'"},
      {"worker-src", "'none'"},
      {"object-src", "'none'"},
      {"base-uri", "'self'"},
      {"form-action", "'none'"},
      {"frame-ancestors", "'none'"},
  };
  std::string policy;
  for (const auto& [name, sources] : directives) {
    if (!policy.empty()) policy += "; ";
    policy += name;
    policy += ' ';
    policy += sources;
  }
  return policy;
}

}  // namespace qalamor::assets
