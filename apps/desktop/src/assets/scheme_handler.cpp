/*
 * Maps one UI request to a complete response: the method is checked first, then serve picks and
 * decompresses the entry, and the headers follow from what was found. Refusals and failures are
 * ordinary responses with their own status, and nothing is kept between requests.
 */
#include "assets/scheme_handler.hpp"

#include "assets/asset_lookup.hpp"

namespace qalamor::assets {
namespace {

constexpr std::string_view plain_text = "text/plain; charset=utf-8";

platform::scheme_response plain(int status, std::string body) {
  platform::scheme_response response;
  response.status = status;
  response.mime = std::string(plain_text);
  response.headers = {
      {"Content-Type", std::string(plain_text)}, {"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}};
  response.body = std::move(body);
  return response;
}

}  // namespace

platform::scheme_response serve_ui_request(const table& assets, std::string_view ui_policy,
                                           const platform::scheme_request& request) {
  const bool head = request.method == "HEAD";
  if (!head && request.method != "GET") {
    platform::scheme_response refused;
    refused.status = 405;
    refused.headers = {{"Allow", "GET, HEAD"}, {"X-Content-Type-Options", "nosniff"}};
    return refused;
  }

  // A HEAD request runs the full decompression too, so a damaged entry answers 500 for it just as
  // for GET.
  auto served = serve(assets, request.path);
  if (!served) {
    // Both cases are defects of the build, not of the request.
    auto failed =
        served.error().code == "not_found" ? plain(404, "not found\n") : plain(500, "embedded asset is damaged\n");
    // HEAD keeps the status and headers of the failed answer but carries no body.
    if (head) failed.body.clear();
    return failed;
  }

  platform::scheme_response response;
  response.status = 200;
  response.mime = served->mime;
  // The page's fetch sees the type only when it is also among the headers.
  response.headers = {{"Content-Type", served->mime}, {"X-Content-Type-Options", "nosniff"}};
  // HTML is tested first, so an unknown path such as "/assets/gone.js" that falls back to an HTML
  // entry document is not marked immutable. The next test likewise looks at the key that answered,
  // not at the requested path.
  if (served->is_html) {
    response.headers.emplace_back("Content-Security-Policy", std::string(ui_policy));
    response.headers.emplace_back("Cache-Control", "no-cache");
  } else if (served->key.starts_with("/assets/")) {
    response.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
  } else {
    response.headers.emplace_back("Cache-Control", "no-cache");
  }
  if (!head) response.body = std::move(served->bytes);
  return response;
}

}  // namespace qalamor::assets
