// Application configuration the UI polls: the support number and, per desktop system, the
// oldest host version still served and where to download a newer one.
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

handler_result app_config(const request&, services& s) {
  const auto& cfg = s.config();
  std::string digits;
  for (char c : cfg.support_whatsapp)
    if (c >= '0' && c <= '9') digits.push_back(c);
  json desktop = json::object();
  for (const char* os : {"windows", "macos", "linux"})
    desktop[os] = {{"min_shell_version", cfg.min_shell_version}, {"download_url", cfg.download_page}};
  return response::of_json(json{{"support_whatsapp", digits}, {"desktop", std::move(desktop)}});
}

}  // namespace

void add_meta_routes(router& r) { r.add({"GET", "/v1/meta/app-config", app_config, access::open}); }

}  // namespace qalamor::server::routes
