/*
 * Feeds settings to make_config as JSON text and checks the configuration or the error that comes
 * back. Each case starts from good_settings() and changes only what it is about, so a refusal can
 * be put down to that change. The first tests cover addresses, hosts and the page's content
 * policy, the later ones the optional update feed and its minisign key.
 */
#include "lib/config.hpp"

#include <gtest/gtest.h>

#include "lib/json.hpp"
#include "update/base64.hpp"

namespace qalamor {
namespace {

// A complete set that is accepted as it stands. The slash at the end of api_base_url is there to
// be removed, and the update fields are left out, which is allowed.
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

// Turns the settings into text, as make_config parses them itself. The build is fixed to linux and
// x86_64, and both show up again in the update URL and platform.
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
  // Not taken from the settings, which do not mention it.
  EXPECT_EQ(cfg->identifier, "com.velmar.qalamor.desktop");
  // Looks for this one directive inside the policy, so changes to the other directives do not
  // break the test.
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
  // Covers wrong types, schemes other than http and https, credentials, a query, characters that
  // would end a policy directive, upper case and a host with a path. The second publishable key
  // differs from the good one only in its last character, so its length cannot be the reason for
  // the refusal.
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
  // A required field that is missing altogether is refused, and so is text that is not JSON.
  json missing = good_settings();
  missing.erase("identity_url");
  EXPECT_FALSE(make(missing));
  EXPECT_FALSE(make_config("{", build_info{}, {"qalamor", "localhost"}, ""));
}

// The base64 of a ".pub" file as minisign -G writes it (the key of no one).
const std::string sample_pub =
    "untrusted comment: minisign public key 68E32B3948626934\n"
    "RWQ0aWJIOSvjaO0f73D6x0UopZYBUqvsO5aMAm14wpP/UbKxxeDStMtL\n";

TEST(config, fills_the_update_feed_for_this_build) {
  json s = good_settings();
  s["update_endpoint"] = "https://updates.example.test/feed/";
  s["update_public_key"] = update::base64_encode(sample_pub);
  // The file has 56 + 57 = 113 bytes, and base64 writes 4 characters for every 3 bytes begun: 38
  // groups, 152 characters.
  ASSERT_EQ(s["update_public_key"].get<std::string>().size(), 152u);
  auto cfg = make(s);
  ASSERT_TRUE(cfg) << cfg.error().detail;
  EXPECT_EQ(cfg->update.endpoint, "https://updates.example.test/feed");
  // Made from the endpoint without its final slash, then the system, the architecture and the
  // package version from the settings.
  EXPECT_EQ(cfg->update.check_url, "https://updates.example.test/feed/dl/update/stable/linux/x86_64/0.1.0");
  EXPECT_EQ(cfg->update.platform, "linux-x86_64");
  EXPECT_TRUE(cfg->update.https_only);
  ASSERT_TRUE(cfg->update.key);
  EXPECT_EQ(update::minisign::key_id_text(cfg->update.key->id), "68E32B3948626934");
  // No timeout was set, so this is the default.
  EXPECT_EQ(cfg->update.check_timeout, std::chrono::milliseconds(20000));
  // Only the host talks to the feed: the page's policy does not name it.
  EXPECT_EQ(cfg->ui_content_policy.find("updates.example.test"), std::string::npos) << cfg->ui_content_policy;

  // The same settings again with a plain http endpoint, which is accepted here and turns
  // https_only off, and with a timeout of their own.
  s["update_endpoint"] = "http://127.0.0.1:47813";
  s["update_check_timeout_ms"] = 3000;
  cfg = make(s);
  ASSERT_TRUE(cfg) << cfg.error().detail;
  EXPECT_FALSE(cfg->update.https_only);
  EXPECT_EQ(cfg->update.check_timeout, std::chrono::milliseconds(3000));
}

TEST(config, an_empty_update_key_means_no_updates) {
  json s = good_settings();
  s["update_endpoint"] = "http://127.0.0.1:8787";
  s["update_public_key"] = "";
  auto cfg = make(s);
  ASSERT_TRUE(cfg) << cfg.error().detail;
  EXPECT_FALSE(cfg->update.key);
  // The URL is filled in without a key too, so code that wants to know whether updates are
  // possible has to look at the key and not at the URL.
  EXPECT_EQ(cfg->update.check_url, "http://127.0.0.1:8787/dl/update/stable/linux/x86_64/0.1.0");
  auto bare = make(good_settings());
  ASSERT_TRUE(bare) << bare.error().detail;
  EXPECT_FALSE(bare->update.key);
}

TEST(config, refuses_bad_update_settings_naming_the_field) {
  const std::string key = update::base64_encode(sample_pub);
  struct row {
    const char* field;
    json endpoint;
    json public_key;
    // Null leaves the timeout out of the settings, so only rows that are about it need to name it.
    json timeout = nullptr;
  };
  // An empty endpoint is refused when a key is given, and an endpoint of the wrong type even
  // without one. The key cut to 148 characters is still well-formed base64, 37 whole groups or 111
  // of the 113 bytes, so it is the key inside, now one character short, that has to be refused.
  const row rows[] = {
      {"update_endpoint", "ftp://updates.example", key},
      {"update_endpoint", "https://u:p@updates.example", key},
      {"update_endpoint", "https://updates.example/?channel=beta", key},
      {"update_endpoint", "", key},
      {"update_endpoint", 5, ""},
      {"update_public_key", "https://updates.example", "not base64"},
      {"update_public_key", "https://updates.example", key.substr(0, 148)},
      {"update_public_key", "https://updates.example", update::base64_encode("untrusted comment: x\nRWQ=\n")},
      {"update_public_key", "https://updates.example", std::string(2000, 'A')},
      {"update_public_key", "https://updates.example", 7},
      {"update_check_timeout_ms", "https://updates.example", key, 10},
      {"update_check_timeout_ms", "https://updates.example", key, "3000"},
  };
  for (const auto& r : rows) {
    json s = good_settings();
    s["update_endpoint"] = r.endpoint;
    s["update_public_key"] = r.public_key;
    if (!r.timeout.is_null()) s["update_check_timeout_ms"] = r.timeout;
    auto cfg = make(s);
    ASSERT_FALSE(cfg) << r.field << " " << r.endpoint << " " << r.public_key;
    EXPECT_NE(cfg.error().detail.find(r.field), std::string::npos) << cfg.error().detail;
  }
}

}  // namespace
}  // namespace qalamor
