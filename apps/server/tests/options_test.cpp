// Start-up configuration from the settings file, the environment and the command line.
#include <gtest/gtest.h>

#include <map>

#include "app/options.hpp"

namespace qalamor::server::app {
namespace {

// Feeds parse_options with made-up arguments, environment and files, and checks the configuration
// that comes out. The fixture holds the environment and the files as maps and hands them over as
// two lookup functions, so no test depends on the machine it runs on. A test edits the maps first
// and parses afterwards. Between them the tests cover the defaults, the precedence of command line
// over environment over default, and the code each refusal carries.
const std::string settings = R"({
  "api_base_url": "http://127.0.0.1:8787",
  "identity_url": "http://127.0.0.1:8787/",
  "identity_publishable_key": "pk-test",
  "download_page": "https://qalamor.app/download",
  "support_whatsapp": "962790000000",
  "current_system_url": "http://127.0.0.1:9999/"
})";

struct fixture {
  std::map<std::string, std::string> env{{"HOME", "/home/u"}};
  // Both paths hold the same text, so a test can switch the settings path and see only
  // settings_path change.
  std::map<std::string, std::string> files{{QALAMOR_DEFAULT_SETTINGS, settings}, {"/other.json", settings}};

  // The lookups read the maps at call time, so one fixture can be changed and parsed again. An
  // unset variable is nullopt and an absent file is an error with code "read"; parse_options
  // reports the latter under its own code "settings", as the last row of the refusal table shows.
  result<options> parse(std::vector<std::string_view> args) {
    return parse_options(
        args,
        [&](std::string_view n) -> std::optional<std::string> {
          auto it = env.find(std::string(n));
          if (it == env.end()) return std::nullopt;
          return it->second;
        },
        [&](const std::string& path) -> result<std::string> {
          auto it = files.find(path);
          if (it == files.end()) return error{"read", "no such file"};
          return it->second;
        });
  }
};

TEST(options, default_to_the_settings_file) {
  fixture f;
  auto o = f.parse({});
  ASSERT_TRUE(o) << o.error().detail;
  const auto& c = o->config;
  EXPECT_EQ(c.listen_host, "127.0.0.1");
  EXPECT_EQ(c.listen_port, 8787);
  EXPECT_EQ(c.publishable_key, "pk-test");
  EXPECT_EQ(c.identity_issuer, "http://127.0.0.1:8787/auth/v1");
  EXPECT_EQ(c.support_whatsapp, "962790000000");
  EXPECT_EQ(c.download_page, "https://qalamor.app/download");
  // The settings give this address with a trailing slash, and it is dropped here.
  EXPECT_EQ(c.current_system_url, "http://127.0.0.1:9999");
  // Built from HOME, because the fixture sets no XDG_DATA_HOME.
  EXPECT_EQ(c.data_dir, "/home/u/.local/share/qalamor-server");
  EXPECT_EQ(c.allowed_origins, (std::vector<std::string>{"qalamor://localhost", "http://127.0.0.1:5173"}));
  EXPECT_EQ(c.access_token_seconds, 3600);
  EXPECT_EQ(c.head_timeout_seconds, 10);
  EXPECT_EQ(c.body_timeout_seconds, 60);
  EXPECT_EQ(c.idle_timeout_seconds, 5);
  EXPECT_FALSE(o->demo);
}

TEST(options, configure_no_current_system_unless_the_settings_name_one) {
  fixture f;
  for (const std::string& line : {std::string(R"("current_system_url": "")"), std::string(R"("other": 1)")}) {
    std::string text = settings;
    // Replaces the last member of the object whole, so no comma has to change and the text stays
    // valid JSON. The second replacement removes the key altogether.
    text.replace(text.find(R"("current_system_url")"),
                 std::string(R"("current_system_url": "http://127.0.0.1:9999/")").size(), line);
    f.files[QALAMOR_DEFAULT_SETTINGS] = text;
    auto o = f.parse({});
    ASSERT_TRUE(o) << o.error().detail;
    EXPECT_EQ(o->config.current_system_url, "") << line;
  }
}

TEST(options, take_the_environment_over_defaults_and_the_command_line_over_both) {
  fixture f;
  f.env["XDG_DATA_HOME"] = "/xdg";
  f.env["QALAMOR_SERVER_ORIGINS"] = "http://localhost:3000, qalamor://app";
  f.env["QALAMOR_ACCESS_TOKEN_SECONDS"] = "600";
  f.env["QALAMOR_SETTINGS"] = "/other.json";
  f.env["QALAMOR_SERVER_LISTEN"] = "127.0.0.1:9000";
  f.env["QALAMOR_HEAD_TIMEOUT"] = "4";
  f.env["QALAMOR_IDLE_TIMEOUT"] = "30";
  f.env["QALAMOR_IDEMPOTENCY_HOURS"] = "48";
  // The listen address and the idle timeout are set in both places and the arguments win: idle is
  // 2, not 30. The brackets around the IPv6 host are removed, and port 0 is accepted.
  auto o = f.parse(
      {"--listen", "[::1]:0", "--demo", "--refresh-token-days", "7", "--idle-timeout", "2", "--body-timeout", "300"});
  ASSERT_TRUE(o) << o.error().detail;
  EXPECT_EQ(o->settings_path, "/other.json");
  EXPECT_EQ(o->config.listen_host, "::1");
  EXPECT_EQ(o->config.listen_port, 0);
  EXPECT_EQ(o->config.data_dir, "/xdg/qalamor-server");
  EXPECT_EQ(o->config.allowed_origins, (std::vector<std::string>{"http://localhost:3000", "qalamor://app"}));
  EXPECT_EQ(o->config.access_token_seconds, 600);
  EXPECT_EQ(o->config.refresh_token_days, 7);
  EXPECT_EQ(o->config.head_timeout_seconds, 4);
  EXPECT_EQ(o->config.body_timeout_seconds, 300);
  EXPECT_EQ(o->config.idle_timeout_seconds, 2);
  EXPECT_EQ(o->config.idempotency_keep_hours, 48);
  EXPECT_TRUE(o->demo);

  // The environment is unchanged here. --data is taken as it stands, with no qalamor-server
  // appended, --allow-origin replaces the list from the environment instead of adding to it, and
  // without --listen the port falls back to 9000.
  auto cli = f.parse({"--data", "/d", "--allow-origin", "http://127.0.0.1:4000"});
  ASSERT_TRUE(cli);
  EXPECT_EQ(cli->config.data_dir, "/d");
  EXPECT_EQ(cli->config.allowed_origins, (std::vector<std::string>{"http://127.0.0.1:4000"}));
  EXPECT_EQ(cli->config.listen_port, 9000);
}

TEST(options, refuse_what_they_cannot_use) {
  struct row {
    std::vector<std::string_view> args;
    std::string code;
  };
  // Covers a missing port, a port above 65535, a flag without its value, numbers out of range, a
  // word for a number, an unknown flag and an unreadable file. An origin with a trailing slash is
  // refused because browsers send origins without one.
  const row rows[] = {
      {{"--listen", "127.0.0.1"}, "usage"},
      {{"--listen", "127.0.0.1:70000"}, "usage"},
      {{"--listen"}, "usage"},
      {{"--threads", "0"}, "usage"},
      {{"--access-token-seconds", "5"}, "usage"},
      {{"--head-timeout", "0"}, "usage"},
      {{"--body-timeout", "3601"}, "usage"},
      {{"--idle-timeout", "five"}, "usage"},
      {{"--idempotency-hours", "0"}, "usage"},
      {{"--allow-origin", "http://127.0.0.1:5173/"}, "usage"},
      {{"--frobnicate"}, "usage"},
      {{"--settings", "/missing.json"}, "settings"},
  };
  fixture f;
  for (const auto& r : rows) {
    auto o = f.parse(r.args);
    ASSERT_FALSE(o) << r.args.front();
    EXPECT_EQ(o.error().code, r.code) << r.args.front();
  }
  // Replaced only after the loop, so the rows above fail for their arguments and not for the
  // settings.
  f.files[QALAMOR_DEFAULT_SETTINGS] = R"({"api_base_url":"http://127.0.0.1:8787"})";
  auto no_key = f.parse({});
  ASSERT_FALSE(no_key);
  EXPECT_NE(no_key.error().detail.find("identity_publishable_key"), std::string::npos);
}

}  // namespace
}  // namespace qalamor::server::app
