#include "lib/url.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using qalamor::parse_url;

namespace {

struct parts {
  std::string scheme, username, password, host;
  std::optional<int> port;
  std::string path;
  std::optional<std::string> query, fragment;
  bool has_authority;
};

// The inputs where a careless parser and the browser disagree about who the host is.
TEST(parse_url, splits_tricky_inputs_like_a_browser) {
  struct row {
    const char* input;
    parts want;
    const char* href;
  };
  const row rows[] = {
      {"https://user@host", {"https", "user", "", "host", {}, "/", {}, {}, true}, "https://user@host/"},
      {"https://:p@host", {"https", "", "p", "host", {}, "/", {}, {}, true}, "https://:p@host/"},
      {"HTTPS://Example.COM/", {"https", "", "", "example.com", {}, "/", {}, {}, true}, "https://example.com/"},
      {"https://example.com:443/", {"https", "", "", "example.com", {}, "/", {}, {}, true}, "https://example.com/"},
      {"https://example.com:8443",
       {"https", "", "", "example.com", 8443, "/", {}, {}, true},
       "https://example.com:8443/"},
      {"https:example.com", {"https", "", "", "example.com", {}, "/", {}, {}, true}, "https://example.com/"},
      {"javascript:alert(1)", {"javascript", "", "", "", {}, "alert(1)", {}, {}, false}, "javascript:alert(1)"},
      {"mailto:a@b.c?subject=x", {"mailto", "", "", "", {}, "a@b.c", "subject=x", {}, false}, "mailto:a@b.c?subject=x"},
      {"tel:+962791234567", {"tel", "", "", "", {}, "+962791234567", {}, {}, false}, "tel:+962791234567"},
      {"qalamor://localhost/settings/device",
       {"qalamor", "", "", "localhost", {}, "/settings/device", {}, {}, true},
       "qalamor://localhost/settings/device"},
      {"  https://x.com\n", {"https", "", "", "x.com", {}, "/", {}, {}, true}, "https://x.com/"},
      {"https://[::1]/", {"https", "", "", "[::1]", {}, "/", {}, {}, true}, "https://[::1]/"},
      {"qalamor://u@localhost:1/?q#f",
       {"qalamor", "u", "", "localhost", 1, "/", "q", "f", true},
       "qalamor://u@localhost:1/?q#f"},
      {"about:blank#x", {"about", "", "", "", {}, "blank", {}, "x", false}, "about:blank#x"},
      {"file:///etc/passwd", {"file", "", "", "", {}, "/etc/passwd", {}, {}, true}, "file:///etc/passwd"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.input);
    auto u = parse_url(r.input);
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->scheme, r.want.scheme);
    EXPECT_EQ(u->username, r.want.username);
    EXPECT_EQ(u->password, r.want.password);
    EXPECT_EQ(u->host, r.want.host);
    EXPECT_EQ(u->port, r.want.port);
    EXPECT_EQ(u->path, r.want.path);
    EXPECT_EQ(u->query, r.want.query);
    EXPECT_EQ(u->fragment, r.want.fragment);
    EXPECT_EQ(u->has_authority, r.want.has_authority);
    EXPECT_EQ(u->href(), r.href);
  }
}

TEST(parse_url, normalises_to_the_browsers_href) {
  struct row {
    const char* input;
    const char* href;
  };
  const row rows[] = {
      {"https://exa\tmple.com/a\nb", "https://example.com/ab"},  // tabs and newlines vanish anywhere
      {"\x01 https://x/ \x1f", "https://x/"},
      {"HTTP://EXAMPLE.com:80/", "http://example.com/"},
      {"https://x:0443/", "https://x/"},
      {"wss://x:443", "wss://x/"},
      {"ftp://x:21/", "ftp://x/"},
      {"https://x:/", "https://x/"},
      {"https://x:65535/", "https://x:65535/"},
      {"https:///example.com/", "https://example.com/"},
      {"https:\\\\host\\a\\b", "https://host/a/b"},
      {"https://@host/", "https://host/"},
      {"https://a@b@host/", "https://a%40b@host/"},  // credentials end at the last "@"
      {"https://user:pa:ss@host/", "https://user:pa%3Ass@host/"},
      {"https://u:@host/", "https://u@host/"},
      {"https://ex%41mple.com/", "https://example.com/"},
      {"https://0x7f.1/", "https://127.0.0.1/"},
      {"https://127.1/", "https://127.0.0.1/"},
      {"https://4294967295/", "https://255.255.255.255/"},
      {"https://[::ffff:192.168.0.1]/", "https://[::ffff:c0a8:1]/"},
      {"https://[1:0:0:2:0:0:0:3]/", "https://[1:0:0:2::3]/"},
      {"https://[0:0:0:0:0:0:0:1]:8080/", "https://[::1]:8080/"},
      {"https://x/a/./b/../c", "https://x/a/c"},
      {"https://x/a/%2e%2E/c", "https://x/c"},
      {"https://x/a/..", "https://x/"},
      {"https://x/\xc3\xa4", "https://x/%C3%A4"},
      {"https://x/a b?c d#e f", "https://x/a%20b?c%20d#e%20f"},
      {"https://x/?a'b", "https://x/?a%27b"},
      {"https://x?q", "https://x/?q"},
      {"https://x/?#", "https://x/?#"},
      {"qalamor://h/?a'b", "qalamor://h/?a'b"},
      {"qalamor://LOCALHOST/", "qalamor://LOCALHOST/"},  // hosts of other schemes keep their case
      {"qalamor://localhost", "qalamor://localhost"},
      {"qalamor:///x", "qalamor:///x"},
      {"qalamor:/a/../b", "qalamor:/b"},
      {"web+demo:/.//not-a-host/", "web+demo:/.//not-a-host/"},
      {"file://localhost/etc", "file:///etc"},
      {"file:/etc", "file:///etc"},
      {"file://C:/x/../..", "file:///C:/"},
      {"data:text/html,x", "data:text/html,x"},
      {"mailto:a@b.c?subject=hello world", "mailto:a@b.c?subject=hello%20world"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.input);
    auto u = parse_url(r.input);
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->href(), r.href);
    // The serialisation reads back as itself.
    auto again = parse_url(u->href());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->href(), u->href());
  }
}

TEST(parse_url, refuses_what_a_browser_refuses) {
  const char* rows[] = {
      "",
      "   ",
      "localhost/x",  // no scheme, and there is no base to resolve against
      "//host/x",
      "1http://x/",
      ":x",
      "https://exa mple.com",
      "https://",
      "https://user@/",
      "https://:80/",
      "https://x:65536/",
      "https://x:99999999999999999999/",
      "https://x:8a/",
      "https://x:-1/",
      "https://ex\xc3\xa4mple.com/",  // non-ASCII host: no IDNA here
      "https://ex%C3%A4mple.com/",
      "https://ex%2Fa.com/",
      "https://a<b/",
      "https://a%00b/",
      "https://1.2.3.256/",
      "https://foo.09/",
      "https://0x100000000/",
      "https://1.2.3.4.5/",
      "https://[::1/",
      "https://[:1]/",
      "https://[1:2:3:4:5:6:7:8:9]/",
      "https://[::1.2.3]/",
      "qalamor://a b/",
      "qalamor://:1/",
      "qalamor://u@/",
      "file://u@host/",
  };
  for (const char* input : rows) {
    SCOPED_TRACE(input);
    EXPECT_FALSE(parse_url(input).has_value());
  }
}

TEST(percent_decode, decodes_only_whole_escapes) {
  EXPECT_EQ(qalamor::percent_decode("%74o"), "to");
  EXPECT_EQ(qalamor::percent_decode("a%2"), "a%2");
  EXPECT_EQ(qalamor::percent_decode("%zz%41"), "%zzA");
}

}  // namespace
