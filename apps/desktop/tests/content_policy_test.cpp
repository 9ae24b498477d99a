/*
 * Checks the two content policies: the one for the page, built around a list of connection
 * sources, and the fixed one for print documents. Accepted lists are compared with the complete
 * policy text, and refused ones must give an error that says which source was at fault.
 */
#include "assets/content_policy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qalamor::assets {
namespace {

// Only the connect-src list varies; the rest is spelled out so that a changed, added or moved
// directive fails the comparison.
std::string policy_with(const std::string& connect) {
  return "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; font-src 'self' data:; "
         "img-src 'self' data: blob: https:; connect-src " +
         connect +
         "; frame-src 'self'; worker-src 'none'; object-src 'none'; base-uri 'self'; form-action 'none'; "
         "frame-ancestors 'none'";
}

TEST(ui_content_policy, lists_the_directives_in_order_with_the_given_sources) {
  struct row {
    std::vector<std::string> sources;
    std::string connect;
  };
  // A repeated source keeps its first place and later copies are dropped, as with the second
  // "ipc:". 'self' leads even when no source is given.
  const row rows[] = {
      {{"ipc:", "https://ipc.localhost", "http://127.0.0.1:8787"},
       "'self' ipc: https://ipc.localhost http://127.0.0.1:8787"},
      // back end and identity service on one origin: listed once
      {{"ipc:", "https://ipc.localhost", "http://127.0.0.1:8787", "http://127.0.0.1:8787"},
       "'self' ipc: https://ipc.localhost http://127.0.0.1:8787"},
      {{"ipc:", "http://ipc.localhost", "https://api.qalamor.app", "https://auth.qalamor.app", "ipc:"},
       "'self' ipc: http://ipc.localhost https://api.qalamor.app https://auth.qalamor.app"},
      {{}, "'self'"},
  };
  for (const auto& r : rows) {
    auto policy = ui_content_policy(r.sources);
    ASSERT_TRUE(policy) << policy.error().detail;
    EXPECT_EQ(*policy, policy_with(r.connect));
  }
}

TEST(ui_content_policy, refuses_a_source_that_could_change_the_policy) {
  // A semicolon would end the directive, a space start another source, a comma start another
  // policy and a line break another header. Quoted keywords are refused although they contain no
  // separator. The row with a NUL needs its length, 19 + 1 + 1 = 21, or it would shrink to a good
  // address.
  const std::string attempts[] = {
      "https://api.example; script-src *",
      "https://api.example 'unsafe-eval'",
      "https://api.example,https://evil.example",
      "'self'",
      "'unsafe-inline'",
      "\"https://api.example\"",
      "https://api.example\nContent-Security-Policy: default-src *",
      "https://api.example\r",
      "https://api.example\t*",
      std::string("https://api.example\0*", 21),
      "https://api.example\x7f",
      "https://\xd8\xa7.example",
      "",
  };
  for (const auto& bad : attempts) {
    // The bad source stands between two good ones, so "source 2" shows that the count starts at
    // one.
    auto policy = ui_content_policy({"ipc:", bad, "https://auth.example"});
    ASSERT_FALSE(policy) << bad;
    EXPECT_EQ(policy.error().code, "content_policy") << bad;
    EXPECT_NE(policy.error().detail.find("source 2"), std::string::npos) << policy.error().detail;
  }
}

TEST(print_document_policy, allows_nothing_but_inline_styles_and_data) {
  EXPECT_EQ(print_document_policy,
            "default-src 'none'; style-src 'unsafe-inline'; font-src data:; img-src data:; base-uri 'none'; "
            "form-action 'none'");
}

}  // namespace
}  // namespace qalamor::assets
