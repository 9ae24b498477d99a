/*
 * Prepares what sales handlers share. A handler passes its work as a callback, which receives an
 * environment assembled from the request and the services; its result is returned unchanged. A
 * refusal can also be rendered straight into a response, in the style chosen by the request path.
 */
#include "routes/sales_common.hpp"

#include "common/text.hpp"

namespace qalamor::server::routes {

http::handler_result with_sales(const http::request& req, http::services& s,
                                const std::function<http::handler_result(sales::sales_env&)>& body) {
  auto ctx = books_context(req, s, true);
  sales::sales_env env{ctx,
                       req.company->company,
                       {ctx.user_id, ctx.user_label, req.company->rights},
                       s.app.secrets,
                       s.app.jofotara,
                       s.config().public_web_url,
                       confirmed_negative(req)};
  return body(env);
}

http::response answered_refusal(const http::request& req, const domain::refusal& r) {
  return http::render(http::problem(r), http::style_for_path(req.path), req.request_id);
}

std::set<std::string, std::less<>> include_of(const http::request& req) {
  std::set<std::string, std::less<>> out;
  const auto inc = req.query_value("include");
  if (!inc) return out;
  std::string_view rest = *inc;
  while (!rest.empty()) {
    // On the last name find gives npos, so substr takes all that remains and the loop ends after
    // storing it. Blank names are dropped and repeats collapse: "a, ,b,a" gives a and b.
    const auto comma = rest.find(',');
    const auto name = text::trim(rest.substr(0, comma));
    if (!name.empty()) out.emplace(name);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace qalamor::server::routes
