/*
 * Decides whether a navigation stays inside the app, and words the log line for one that does not.
 * Both read the address with parse_url, so spellings that the parser normalises are judged alike,
 * and text it cannot parse is refused unless it is one of the two blank documents.
 */
#include "lib/nav_filter.hpp"

namespace qalamor {
namespace {

// The scheme of a text that is not a URL, read the way the parser would read it.
std::string scheme_of_unparsed(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= 0x20) ++i;
  std::string scheme;
  for (; i < text.size() && text[i] != ':'; ++i) {
    char c = text[i];
    if (c == '\t' || c == '\n' || c == '\r') continue;
    scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  if (i == text.size() || !is_valid_scheme(scheme)) return "invalid";
  return scheme;
}

}  // namespace

// The parser drops a scheme's default port, so only a different port fails here. An empty origin
// host matches nothing.
bool is_app_url(const url& u, const platform::app_origin& origin) {
  return u.has_authority && !origin.host.empty() && u.scheme == origin.scheme && u.host == origin.host && !u.port &&
         u.username.empty() && u.password.empty();
}

bool navigation_allowed(std::string_view text, const platform::app_origin& origin) {
  if (text == "about:blank" || text == "about:srcdoc") return true;
  auto u = parse_url(text);
  return u && is_app_url(*u, origin);
}

std::string blocked_line(std::string_view text) {
  auto u = parse_url(text);
  return "[nav] blocked " + (u ? u->scheme : scheme_of_unparsed(text));
}

}  // namespace qalamor
