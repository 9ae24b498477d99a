#include "commands/links.hpp"

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_dialogs.hpp"
#include "fakes/fake_opener.hpp"
#include "support/test_config.hpp"

using namespace qalamor::commands;
using qalamor::config;
using qalamor::json;
using qalamor::shell_state;
using qalamor::trusted_hosts;

namespace {

const trusted_hosts& trusted = qalamor::testing::test_trusted_hosts;

const char* name_of(link_action a) {
  switch (a) {
    case link_action::open: return "open";
    case link_action::confirm: return "confirm";
    case link_action::refuse: return "refuse";
  }
  return "?";
}

TEST(classify_external, sorts_links_into_open_confirm_and_refuse) {
  struct row {
    std::string url;
    link_action action;
    std::string host;  // checked for confirm
  };
  const std::string prefix = "https://qalamor.app/";
  const row rows[] = {
      {"mailto:a@b.c?subject=Hi&body=There", link_action::open, ""},
      {"mailto:a@b.c", link_action::open, ""},
      {"mailto:a@b.c?cc=d@e.f&bcc=g@h.i", link_action::open, ""},
      {"mailto:a@b.c?subject=x&&body=y&", link_action::open, ""},  // empty pairs are skipped
      {"mailto:a@b.c?subject", link_action::open, ""},
      {"mailto:a@b.c?to=x@y.z", link_action::refuse, ""},
      {"mailto:a@b.c?subject=x&to=x@y.z", link_action::refuse, ""},
      {"mailto:a@b.c?%74o=x@y.z", link_action::refuse, ""},  // "to", once decoded
      {"mailto:a@b.c?%73ubject=x", link_action::open, ""},
      {"mailto:a@b.c?Subject=x", link_action::refuse, ""},
      {"mailto:a@b.c?=x", link_action::refuse, ""},
      {"tel:+962791234567", link_action::open, ""},
      {"TEL:+962791234567", link_action::open, ""},
      {"https://qalamor.app/help", link_action::open, ""},
      {"https://docs.qalamor.app/x", link_action::open, ""},
      {"HTTPS://DOCS.QALAMOR.APP/", link_action::open, ""},
      {"https://wa.me/962791234567", link_action::open, ""},
      {"https://api.whatsapp.com/send?phone=962791234567", link_action::open, ""},
      {"https://www.google.com/search?q=x", link_action::open, ""},
      {"https://maps.google.com/?q=31.9,35.9", link_action::open, ""},
      {"https://evilqalamor.app/", link_action::confirm, "evilqalamor.app"},
      {"https://qalamor.app.evil.com/", link_action::confirm, "qalamor.app.evil.com"},
      {"https://x.wa.me/", link_action::confirm, "x.wa.me"},  // only the product domain has subdomains
      {"https://google.com/", link_action::confirm, "google.com"},
      {"https://example.com/page?q=1", link_action::confirm, "example.com"},
      {"https://EXAMPLE.com", link_action::confirm, "example.com"},
      {"https://[::1]/", link_action::confirm, "[::1]"},
      {"http://qalamor.app/", link_action::refuse, ""},
      {"https://user@qalamor.app/", link_action::refuse, ""},
      {"https://:pw@qalamor.app/", link_action::refuse, ""},
      {"https://qalamor.app@evil.com/", link_action::refuse, ""},
      {"javascript:alert(1)", link_action::refuse, ""},
      {"data:text/html,x", link_action::refuse, ""},
      {"file:///etc/passwd", link_action::refuse, ""},
      {"ftp://qalamor.app/", link_action::refuse, ""},
      {"qalamor://localhost/", link_action::refuse, ""},
      {"https://exa mple.com", link_action::refuse, ""},
      {"//qalamor.app/", link_action::refuse, ""},
      {"", link_action::refuse, ""},
      {prefix + std::string(1024 - prefix.size(), 'a'), link_action::open, ""},
      {prefix + std::string(1025 - prefix.size(), 'a'), link_action::refuse, ""},
      // The limit is on the text as given, not on what is left after trimming.
      {prefix + std::string(1005 - prefix.size(), 'a') + std::string(20, ' '), link_action::refuse, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.url.substr(0, 80) + " (" + std::to_string(r.url.size()) + " bytes)");
    auto d = classify_external(r.url, trusted);
    EXPECT_STREQ(name_of(d.action), name_of(r.action));
    if (r.action == link_action::confirm) {
      EXPECT_EQ(d.host, r.host);
    }
    if (r.action == link_action::refuse) {
      EXPECT_EQ(d.href, "");
    }
  }
}

TEST(classify_external, hands_on_the_normalised_url) {
  auto d = classify_external(" HTTPS://Docs.Qalamor.App/a b ", trusted);
  EXPECT_EQ(d.action, link_action::open);
  EXPECT_EQ(d.host, "docs.qalamor.app");
  EXPECT_EQ(d.href, "https://docs.qalamor.app/a%20b");
}

TEST(is_trusted_host, empty_settings_match_nothing) {
  const trusted_hosts none{};
  for (const char* host : {"qalamor.app", "x.qalamor.app", "wa.me", "", "."}) {
    EXPECT_FALSE(is_trusted_host(host, none)) << host;
  }
  auto d = classify_external("https://qalamor.app/", none);
  EXPECT_EQ(d.action, link_action::confirm);
}

struct link_fixture : ::testing::Test {
  config cfg = [] {
    config c;
    c.trusted = trusted;
    return c;
  }();
  shell_state shell{};
  qalamor::testing::fake_dialogs dialogs;
  qalamor::testing::fake_opener opener;
  context ctx{shell, cfg, dialogs, opener};

  qalamor::result<json, json> open(const std::string& url) { return open_external(ctx, {{"url", url}}); }
};

TEST_F(link_fixture, refused_links_reach_neither_dialog_nor_opener) {
  for (const char* url : {"http://qalamor.app/", "javascript:x", "mailto:a@b.c?to=x"}) {
    auto r = open(url);
    ASSERT_FALSE(r) << url;
    EXPECT_EQ(r.error(), json("url_not_allowed"));
  }
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_TRUE(opener.opened().empty());
}

TEST_F(link_fixture, trusted_links_open_without_asking) {
  auto r = open("https://Docs.Qalamor.App/help");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->is_null());
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://docs.qalamor.app/help"});
}

TEST_F(link_fixture, other_sites_ask_first_and_open_when_accepted) {
  dialogs.answer = true;
  auto r = open("https://Example.com/page");
  ASSERT_TRUE(r);
  auto asked = dialogs.asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "فتح رابط خارجي");
  EXPECT_EQ(asked[0].message, "سيُفتح هذا الرابط في المتصفح:\nexample.com\n\nافتحه فقط إذا كنت تعرف هذا الموقع.");
  EXPECT_EQ(asked[0].accept_label, "فتح");
  EXPECT_EQ(asked[0].cancel_label, "إلغاء");
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/page"});
}

TEST_F(link_fixture, a_declined_link_is_cancelled) {
  dialogs.answer = false;
  auto r = open("https://example.com/");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), json("cancelled"));
  EXPECT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(opener.opened().empty());
}

TEST_F(link_fixture, the_openers_failure_is_the_answer) {
  opener.failure = "no handler for tel";
  auto r = open("tel:+962791234567");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), json("no handler for tel"));
}

}  // namespace
