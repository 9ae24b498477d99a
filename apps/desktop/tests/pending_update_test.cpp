// PendingUpdate and the two update commands against a fake feed and installer, with
// releases signed by the real minisign.
#include "update/pending_update.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "commands/update.hpp"
#include "device/device_state.hpp"
#include "fakes/fake_dialogs.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_http_client.hpp"
#include "fakes/fake_installer.hpp"
#include "fakes/fake_opener.hpp"
#include "support/minisign_cli.hpp"
#include "update/base64.hpp"
#include "update/feed.hpp"

namespace qalamor::update {
namespace {

using qalamor::testing::fake_http_client;
using qalamor::testing::fake_installer;
using qalamor::testing::minisign_cli;

const std::string check_url = "http://feed.test/dl/update/stable/linux/x86_64/0.1.0";
const std::string hash(64, 'a');
const std::string program =
    "\x7f"
    "ELF the new program";

class pending_update_fixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (minisign_cli::available()) signer = std::make_unique<minisign_cli>();
  }
  static void TearDownTestSuite() { signer.reset(); }

  void SetUp() override {
    if (!minisign_cli::available()) GTEST_SKIP() << "minisign is not installed";
    cfg.endpoint = "http://feed.test";
    cfg.check_url = check_url;
    cfg.platform = "linux-x86_64";
    cfg.key = *minisign::parse_public_key(signer->public_key_text());
  }

  // The feed offers `version` with `artifact` at `url`, signed over `signed_bytes`.
  void publish(const std::string& version, const std::string& url = "http://dl.test/a",
               const std::string& signed_bytes = program, bool legacy = false) {
    json doc = {
        {"version", version},
        {"notes", "ملاحظات " + version},
        {"platforms",
         {{"linux-x86_64",
           {{"url", url}, {"signature", base64_encode(signer->sign(signed_bytes, "version:" + version, legacy))}}}}}};
    http.answer(check_url, 200, doc.dump());
  }

  static inline std::unique_ptr<minisign_cli> signer;
  update_config cfg;
  fake_http_client http;
  fake_installer installer;
  pending_update state{cfg, "0.1.0", http, installer};
};

TEST_F(pending_update_fixture, check_answers_each_kind_of_feed_answer) {
  struct row {
    const char* what;
    std::function<void()> feed;
    std::optional<std::string> offered;  // the version, when one is offered
    std::string error;                   // the detail's start, when the check fails
  };
  const row rows[] = {
      {"no update", [&] { http.answer(check_url, 204); }, std::nullopt, ""},
      {"a newer version", [&] { publish("0.2.0"); }, "0.2.0", ""},
      {"the same version", [&] { publish("0.1.0"); }, std::nullopt, ""},
      {"an older version", [&] { publish("0.0.9"); }, std::nullopt, ""},
      {"the same version, pre-release", [&] { publish("0.1.0-rc.1"); }, std::nullopt, ""},
      {"an older version, nothing else", [&] { http.answer(check_url, 200, R"({"version": "0.0.9"})"); }, std::nullopt,
       ""},
      {"a newer version, nothing else", [&] { http.answer(check_url, 200, R"({"version": "0.3.0"})"); }, std::nullopt,
       "manifest: platforms is missing"},
      {"a server error", [&] { http.answer(check_url, 500, "oops"); }, std::nullopt,
       "Update check failed with status: 500"},
      {"a redirect not followed", [&] { http.answer(check_url, 302); }, std::nullopt,
       "Update check failed with status: 302"},
      {"no answer", [&] { http.refuse(check_url, "network", "Timeout was reached"); }, std::nullopt,
       "network: Timeout was reached"},
      {"a huge manifest", [&] { http.refuse(check_url, "too_large", "x"); }, std::nullopt,
       "the release manifest is larger than 1048576 bytes"},
      {"not a manifest", [&] { http.answer(check_url, 200, "<html>"); }, std::nullopt, "manifest: not a JSON object"},
      {"a version that is a path", [&] { publish("../../x"); }, std::nullopt, "manifest: version"},
  };
  for (const auto& r : rows) {
    r.feed();
    auto got = state.check(hash);
    if (!r.error.empty()) {
      ASSERT_FALSE(got) << r.what;
      EXPECT_EQ(got.error().code, "check_failed") << r.what;
      EXPECT_EQ(got.error().detail.rfind(r.error, 0), 0u) << r.what << ": " << got.error().detail;
      continue;
    }
    ASSERT_TRUE(got) << r.what << ": " << got.error().detail;
    ASSERT_EQ(got->has_value(), r.offered.has_value()) << r.what;
    if (r.offered) {
      EXPECT_EQ((*got)->version, *r.offered);
      EXPECT_EQ((*got)->notes, "ملاحظات " + *r.offered);
    }
  }

  auto sent = http.requests();
  ASSERT_FALSE(sent.empty());
  const auto& request = sent.front();
  EXPECT_EQ(request.url, check_url);
  EXPECT_EQ(request.timeout, std::chrono::milliseconds(20000));
  EXPECT_EQ(request.max_bytes, manifest_max_bytes);
  EXPECT_FALSE(request.https_only);
  ASSERT_FALSE(request.headers.empty());
  EXPECT_EQ(request.headers[0], (std::pair<std::string, std::string>{"X-Qalamor-Device", hash}));
}

TEST_F(pending_update_fixture, keeps_the_last_release_found_until_a_check_finds_none) {
  publish("0.2.0");
  ASSERT_TRUE(state.check(hash));
  ASSERT_TRUE(state.kept());
  http.answer(check_url, 500);
  EXPECT_FALSE(state.check(hash));
  ASSERT_TRUE(state.kept()) << "a failed check dropped the kept release";
  publish("0.3.0");
  ASSERT_TRUE(state.check(hash));
  EXPECT_EQ(state.kept()->version, "0.3.0");
  http.answer(check_url, 204);
  ASSERT_TRUE(state.check(hash));
  EXPECT_FALSE(state.kept());
  publish("0.2.0");
  ASSERT_TRUE(state.check(hash));
  publish("0.0.1");
  ASSERT_TRUE(state.check(hash));
  EXPECT_FALSE(state.kept());
}

TEST_F(pending_update_fixture, without_a_key_nothing_is_asked_or_installed) {
  cfg.key.reset();
  publish("0.2.0");
  auto got = state.check(hash);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().code, "check_failed");
  EXPECT_NE(got.error().detail.find("not configured"), std::string::npos);
  EXPECT_TRUE(http.requests().empty());
  auto installed = state.install();
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.error().code, "no_update");
}

TEST_F(pending_update_fixture, https_feeds_take_https_only) {
  cfg.endpoint = "https://feed.test";
  cfg.https_only = true;
  publish("0.2.0", "http://dl.test/a");
  auto got = state.check(hash);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().detail, "manifest: the url must be https");
  publish("0.2.0", "https://dl.test/a");
  http.answer("https://dl.test/a", 200, program);
  ASSERT_TRUE(state.check(hash));
  ASSERT_TRUE(state.install());
  auto sent = http.requests();
  EXPECT_TRUE(sent.back().https_only);
  EXPECT_TRUE(sent[sent.size() - 2].https_only);
}

TEST_F(pending_update_fixture, install_takes_the_kept_release_whatever_happens) {
  const std::string flipped = [] {
    std::string s = program;
    s[6] ^= 1;
    return s;
  }();
  struct row {
    const char* what;
    std::function<void()> feed;
    std::string error;  // empty: installed
  };
  const row rows[] = {
      {"a good release",
       [&] {
         publish("0.2.0");
         http.answer("http://dl.test/a", 200, program);
       },
       ""},
      {"a legacy signature",
       [&] {
         publish("0.2.0", "http://dl.test/a", program, true);
         http.answer("http://dl.test/a", 200, program);
       },
       ""},
      {"a missing file",
       [&] {
         publish("0.2.0");
         http.answer("http://dl.test/a", 404, "no");
       },
       "Download request failed with status: 404"},
      {"a flipped byte",
       [&] {
         publish("0.2.0");
         http.answer("http://dl.test/a", 200, flipped);
       },
       "signature: the file does not match its signature"},
      {"an empty body",
       [&] {
         publish("0.2.0");
         http.answer("http://dl.test/a", 200, "");
       },
       "signature: the file does not match its signature"},
      {"no answer",
       [&] {
         publish("0.2.0");
         http.refuse("http://dl.test/a", "network", "Connection reset");
       },
       "network: Connection reset"},
      {"a huge file",
       [&] {
         publish("0.2.0");
         http.refuse("http://dl.test/a", "too_large", "x");
       },
       "the update is larger than 536870912 bytes"},
      {"an installer failure",
       [&] {
         publish("0.2.0");
         http.answer("http://dl.test/a", 200, program);
         installer.failure = error{"install", "rename over /opt/q: Permission denied"};
       },
       "rename over /opt/q: Permission denied"},
  };
  std::size_t installs = 0;
  for (const auto& r : rows) {
    installer.failure.reset();
    r.feed();
    ASSERT_TRUE(state.check(hash)) << r.what;
    auto got = state.install();
    if (r.error.empty()) {
      ASSERT_TRUE(got) << r.what << ": " << got.error().detail;
      ASSERT_EQ(installer.installed().size(), ++installs) << r.what;
      EXPECT_EQ(installer.installed().back(), program);
    } else {
      ASSERT_FALSE(got) << r.what;
      EXPECT_EQ(got.error().code, "install_failed") << r.what;
      EXPECT_EQ(got.error().detail, r.error) << r.what;
      if (std::string(r.what) != "an installer failure") {
        EXPECT_EQ(installer.installed().size(), installs) << r.what;
      }
    }
    // Consumed either way: a second try needs a new check.
    auto again = state.install();
    ASSERT_FALSE(again) << r.what;
    EXPECT_EQ(again.error().code, "no_update");
    EXPECT_EQ(again.error().detail, "");
  }
  auto download = http.requests().back();
  EXPECT_EQ(download.max_bytes, artifact_max_bytes);
  EXPECT_TRUE(download.headers.empty());
}

TEST_F(pending_update_fixture, the_signed_version_must_be_the_offered_one) {
  // An older release, correctly signed, relabelled as newer by the feed.
  json doc = {
      {"version", "0.3.0"},
      {"platforms",
       {{"linux-x86_64",
         {{"url", "http://dl.test/a"}, {"signature", base64_encode(signer->sign(program, "version:0.0.5"))}}}}}};
  http.answer(check_url, 200, doc.dump());
  auto got = state.check(hash);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().detail, "manifest: signature: the trusted comment does not name version 0.3.0");

  // The same word put into an unsigned comment does not pass at install.
  std::string sig = signer->sign(program, "version:0.0.5");
  auto at = sig.find("version:0.0.5");
  sig.replace(at, 13, "version:0.3.0");
  doc["platforms"]["linux-x86_64"]["signature"] = base64_encode(sig);
  http.answer(check_url, 200, doc.dump());
  http.answer("http://dl.test/a", 200, program);
  ASSERT_TRUE(state.check(hash));
  auto installed = state.install();
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.error().detail, "signature: the trusted comment does not match its signature");
  EXPECT_TRUE(installer.installed().empty());
}

TEST_F(pending_update_fixture, checks_and_installs_never_overlap) {
  publish("0.2.0");
  http.answer("http://dl.test/a", 200, program);
  std::atomic<int> inside{0}, most{0};
  http.during = [&] {
    int now = ++inside;
    int seen = most.load();
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    --inside;
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) {
        if (t % 2) {
          (void)state.install();
        } else {
          (void)state.check(hash);
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(most.load(), 1);
}

struct update_commands : pending_update_fixture {
  shell_state shell{};
  config app_cfg{};
  qalamor::testing::fake_dialogs dialogs;
  qalamor::testing::fake_opener opener;
  qalamor::testing::fake_file_system files;
  std::unique_ptr<device::device_state> device = [this] {
    auto loaded = device::device_state::load(files, "/data");
    return loaded ? std::move(*loaded) : nullptr;
  }();
  commands::context ctx = [this] {
    commands::context c{shell, app_cfg, dialogs, opener};
    c.update = &state;
    c.device = device.get();
    return c;
  }();
};

TEST_F(update_commands, answer_the_page_with_values_and_coded_errors) {
  http.answer(check_url, 204);
  auto none = commands::update_check(ctx, json());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->is_null());
  EXPECT_EQ(http.requests().back().headers[0].second, device->id_hash());

  publish("0.2.0");
  auto found = commands::update_check(ctx, json());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->dump(), json({{"version", "0.2.0"}, {"notes", "ملاحظات 0.2.0"}}).dump());

  http.answer("http://dl.test/a", 404);
  auto failed = commands::update_install(ctx, json());
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), json({{"code", "install_failed"}, {"detail", "Download request failed with status: 404"}}));
  auto nothing = commands::update_install(ctx, json());
  ASSERT_FALSE(nothing);
  EXPECT_EQ(nothing.error(), json({{"code", "no_update"}}));

  http.answer(check_url, 503);
  auto down = commands::update_check(ctx, json());
  ASSERT_FALSE(down);
  EXPECT_EQ(down.error(), json({{"code", "check_failed"}, {"detail", "Update check failed with status: 503"}}));

  ctx.device = nullptr;
  auto anonymous = commands::update_check(ctx, json());
  ASSERT_FALSE(anonymous);
  EXPECT_EQ(anonymous.error()["code"], "check_failed");
}

}  // namespace
}  // namespace qalamor::update
