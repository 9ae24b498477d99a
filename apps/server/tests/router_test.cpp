/*
 * Checks how a path is matched to a route pattern and which error shape a path's failures take. A
 * miss has two forms: a known path under another method, which lists the allowed methods, and an
 * unknown path. The handlers are never run, so ok_handler only fills the slot.
 */
#include <gtest/gtest.h>

#include "http/router.hpp"

namespace qalamor::server::http {
namespace {

handler_result ok_handler(const request&, services&) { return response::no_content(); }

TEST(router, matches_patterns_and_tells_404_from_405) {
  router r;
  r.add({"GET", "/v1/me", ok_handler});
  r.add({"GET", "/v1/companies/{company_id}/settings/company", ok_handler});
  r.add({"PATCH", "/v1/companies/{company_id}/settings/company", ok_handler});

  auto m = r.find("GET", "/v1/companies/abc/settings/company");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->found->pattern, "/v1/companies/{company_id}/settings/company");
  EXPECT_EQ(m->params.at("company_id"), "abc");
  // HEAD is answered by the GET route, and one trailing slash is ignored.
  EXPECT_TRUE(r.find("HEAD", "/v1/me"));
  EXPECT_TRUE(r.find("GET", "/v1/me/"));

  auto wrong = r.find("DELETE", "/v1/companies/abc/settings/company");
  ASSERT_FALSE(wrong);
  EXPECT_TRUE(wrong.error().path_known);
  EXPECT_EQ(wrong.error().allow, "GET, PATCH");

  // A placeholder takes exactly one non-empty segment: "companies//settings" leaves it empty and
  // "companies/a/b/settings" gives it two, so both miss.
  for (const char* path :
       {"/v1/companies//settings/company", "/v1/me/x", "/v1", "/", "", "/v1/companies/a/b/settings/company"}) {
    auto miss = r.find("GET", path);
    ASSERT_FALSE(miss) << path;
    EXPECT_FALSE(miss.error().path_known) << path;
  }
}

TEST(router, writes_identity_failures_for_auth_paths_only) {
  EXPECT_EQ(style_for_path("/auth/v1/token"), error_style::identity);
  EXPECT_EQ(style_for_path("/auth/v1"), error_style::identity);
  EXPECT_EQ(style_for_path("/auth/handoff"), error_style::problem_body);
  EXPECT_EQ(style_for_path("/v1/me"), error_style::problem_body);
}

}  // namespace
}  // namespace qalamor::server::http
