#include "lib/config.hpp"

#include <gtest/gtest.h>

#include "lib/json.hpp"

namespace qalamor {
namespace {

json good_settings() {
  return {
      {"package_version", "0.1.0"},
      {"ui_version", "20261231.1.0"},
      {"api_base_url", "http://127.0.0.1:8787/"},
      {"identity_url", "https://auth.example.test"},
      {"identity_publishable_key", "sb_publishable_qalamorLocalDevelopmentKey00001"},
      {"product_domain", "qalamor.app"},
      {"whatsapp_chat_host", "wa.me"},
      {"whatsapp_api_host", "api.whatsapp.com"},
      {"google_search_host", "www.google.com"},
      {"google_maps_host", "maps.google.com"},
  };
}

result<config> make(const json& settings) {
  return make_config(settings.dump(), build_info{"linux", "x86_64", false}, {"qalamor", "localhost"},
                     "https://ipc.localhost");
}

TEST(config, builds_origins_and_the_ui_policy_from_the_settings) {
  auto cfg = make(good_settings());
  ASSERT_TRUE(cfg) << cfg.error().detail;
  EXPECT_EQ(cfg->api_base_url, "http://127.0.0.1:8787");
  EXPECT_EQ(cfg->api_origin, "http://127.0.0.1:8787");
  EXPECT_EQ(cfg->identity_origin, "https://auth.example.test");
  EXPECT_EQ(cfg->identifier, "com.velmar.qalamor.desktop");
  EXPECT_NE(cfg->ui_content_policy.find(
                "connect-src 'self' ipc: https://ipc.localhost http://127.0.0.1:8787 https://auth.example.test;"),
            std::string::npos)
      << cfg->ui_content_policy;
}

TEST(config, refuses_bad_settings_naming_the_field) {
  struct row {
    const char* field;
    json value;
  };
  const row rows[] = {
      {"package_version", "1.0"},
      {"package_version", 1},
      {"api_base_url", "ftp://x"},
      {"api_base_url", "http://user:pw@host"},
      {"api_base_url", "not a url"},
      {"identity_url", "https://h/?q=1"},
      {"identity_url", "https://h; script-src *"},
      {"identity_publishable_key", "short"},
      {"identity_publishable_key", "sb_publishable_qalamorLocalDevelopmentKey0000!"},
      {"product_domain", ""},
      {"product_domain", "Qalamor.App"},
      {"whatsapp_chat_host", "wa.me/x"},
  };
  for (const auto& r : rows) {
    json s = good_settings();
    s[r.field] = r.value;
    auto cfg = make(s);
    ASSERT_FALSE(cfg) << r.field << " " << r.value;
    EXPECT_EQ(cfg.error().code, "settings");
    EXPECT_NE(cfg.error().detail.find(r.field), std::string::npos) << cfg.error().detail;
  }
  json missing = good_settings();
  missing.erase("identity_url");
  EXPECT_FALSE(make(missing));
  EXPECT_FALSE(make_config("{", build_info{}, {"qalamor", "localhost"}, ""));
}

}  // namespace
}  // namespace qalamor
