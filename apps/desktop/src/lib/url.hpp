#pragma once
// Absolute URLs parsed the way browsers parse them (the WHATWG URL rules), so that the
// host sees the same scheme, host and credentials as the browser view would. There is no
// base URL: relative references do not parse. Non-ASCII hosts are refused instead of being
// mapped through IDNA.
#include <optional>
#include <string>
#include <string_view>

namespace qalamor {

struct url {
  std::string scheme;                   // lowercased, without ":"
  std::string username;                 // percent-encoded as parsed
  std::string password;                 // empty means no password
  std::string host;                     // special schemes: lowercased ASCII or an IP literal ("[::1]")
  std::optional<int> port;              // absent, or the scheme's default port
  std::string path;                     // "/a/b", or an opaque path such as "a@b.c" for mailto:
  std::optional<std::string> query;     // without "?"
  std::optional<std::string> fragment;  // without "#"
  bool has_authority = false;           // a host part exists (always for special schemes)
  bool opaque_path = false;             // "mailto:x", "tel:x", "javascript:x"

  // The normalised serialisation, as a browser's href would show it.
  std::string href() const;
};

std::optional<url> parse_url(std::string_view input);

// http, https, ws, wss, ftp and file.
bool is_special_scheme(std::string_view scheme);
// ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), not empty.
bool is_valid_scheme(std::string_view text);
// "%XX" sequences decoded as bytes; anything else is kept as it is.
std::string percent_decode(std::string_view text);

}  // namespace qalamor
