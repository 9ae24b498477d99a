#include "lib/nav_filter.hpp"

#include <gtest/gtest.h>

#include <string>

using qalamor::blocked_line;
using qalamor::navigation_allowed;
using qalamor::platform::app_origin;

namespace {

const app_origin linux_origin{"qalamor", "localhost"};

TEST(navigation_allowed, admits_only_the_app_origin_and_blank_documents) {
  struct row {
    const char* url;
    bool allowed;
  };
  const row rows[] = {
      {"qalamor://localhost/", true},
      {"qalamor://localhost/settings/device?x#y", true},
      {"qalamor://localhost", true},
      {"about:blank", true},
      {"about:srcdoc", true},
      {"qalamor://localhost:1/", false},
      {"qalamor://u@localhost/", false},
      {"qalamor://:p@localhost/", false},
      {"qalamor://evil/", false},
      {"qalamor://localhost.evil/", false},
      {"qalamor:localhost/", false},
      {"qalamor:///localhost/", false},
      {"https://localhost/", false},
      {"about:blank#x", false},
      {"about:blank?x", false},
      {"ABOUT:BLANK", false},
      {" about:blank", false},
      {"about:", false},
      {"file:///etc/passwd", false},
      {"data:text/html,x", false},
      {"javascript:x", false},
      {"", false},
      {"not a url", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.url);
    EXPECT_EQ(navigation_allowed(r.url, linux_origin), r.allowed);
  }
}

TEST(navigation_allowed, follows_an_https_app_origin) {
  const app_origin https_origin{"https", "qalamor.localhost"};
  struct row {
    const char* url;
    bool allowed;
  };
  const row rows[] = {
      {"https://qalamor.localhost/index.html", true},
      {"HTTPS://QALAMOR.LOCALHOST/", true},      // special hosts are compared lowercased
      {"https://qalamor.localhost:443/", true},  // the default port is no port
      {"https://qalamor.localhost:8443/", false},
      {"http://qalamor.localhost/", false},
      {"https://user@qalamor.localhost/", false},
      {"https://qalamor.localhost.evil.com/", false},
      {"qalamor://localhost/", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.url);
    EXPECT_EQ(navigation_allowed(r.url, https_origin), r.allowed);
  }
}

TEST(navigation_allowed, an_origin_without_host_admits_nothing) {
  EXPECT_FALSE(navigation_allowed("qalamor:x", app_origin{"qalamor", ""}));
  EXPECT_FALSE(navigation_allowed("qalamor:///x", app_origin{"qalamor", ""}));
}

// The line is read by people and log collectors: it carries the scheme and nothing else.
TEST(blocked_line, names_only_the_scheme) {
  struct row {
    const char* url;
    const char* scheme;
  };
  const row rows[] = {
      {"https://evil.example/path/secret?token=abc#frag", "https"},
      {"HTTPS://EVIL.EXAMPLE/", "https"},
      {"https://user:password@evil.example/", "https"},
      {"http://192.168.1.20:8080/admin", "http"},
      {"javascript:alert(document.cookie)", "javascript"},
      {"data:text/html,<script>secret</script>", "data"},
      {"file:///home/user/secret.txt", "file"},
      {"qalamor://localhost:1/path", "qalamor"},
      {"\n jav\tascript:secret", "javascript"},
      {"https://exa mple.com/secret", "https"},  // does not parse; the text before ":" is a scheme
      {"https://[::1/secret", "https"},
      {"Weird+Scheme.1:secret", "weird+scheme.1"},
      {"evil.example/path:secret", "invalid"},
      {"secret token", "invalid"},
      {"1abc:secret", "invalid"},
      {":secret", "invalid"},
      {"", "invalid"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.url);
    std::string line = blocked_line(r.url);
    EXPECT_EQ(line, std::string("[nav] blocked ") + r.scheme);
    for (const char* part : {"evil", "secret", "token", "path", "password", "admin", "192", "localhost", "cookie"}) {
      EXPECT_EQ(line.find(part), std::string::npos) << part;
    }
  }
}

}  // namespace
