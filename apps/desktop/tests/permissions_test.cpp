/*
 * Checks how the right to run a desktop command is decided. The manifest pairs each gated command
 * with an allow and a deny identifier, and a capability lists the identifiers granted to a window
 * on an origin. Two separate checks read a capability: allowed looks at the command name,
 * applies_to at the window and page a message came from. Expected names and counts are written out
 * by hand, so changing the command table means changing them here too.
 */
#include "commands/permissions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/registry.hpp"

using namespace qalamor::commands;
using qalamor::platform::app_origin;

namespace {

const app_origin origin{"qalamor", "localhost"};

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(permission_manifest, has_exactly_the_published_identifiers) {
  // Keep this in alphabetical order: the sorted manifest is compared with it as it stands, which
  // also catches a missing, extra or repeated identifier.
  const std::vector<std::string> allow = {
      "allow-device-id-hash",     "allow-device-settings-get",  "allow-device-settings-set",
      "allow-kick-drawer",        "allow-open-external",        "allow-print-html-driver",
      "allow-printer-list",       "allow-secure-session-clear", "allow-secure-session-get",
      "allow-secure-session-set", "allow-update-check",         "allow-update-install",
  };
  std::vector<std::string> got_allow, got_deny, want_deny;
  for (const auto& p : permission_manifest()) {
    got_allow.push_back(p.allow);
    got_deny.push_back(p.deny);
    EXPECT_EQ(p.allow, allow_identifier(p.command));
  }
  // Cutting the six characters of "allow-" turns "allow-kick-drawer" into "deny-kick-drawer".
  for (const auto& a : allow) want_deny.push_back("deny-" + a.substr(6));
  EXPECT_EQ(sorted(got_allow), allow);
  EXPECT_EQ(sorted(got_deny), sorted(want_deny));
  EXPECT_EQ(allow_identifier("print_html_driver"), "allow-print-html-driver");
  EXPECT_EQ(deny_identifier("print_html_driver"), "deny-print-html-driver");
}

TEST(permission_manifest, covers_every_command_of_the_table_but_app_info) {
  std::vector<std::string> table, gated;
  for (auto name : command_names()) {
    if (name != "app_info") table.emplace_back(name);
  }
  for (auto name : gated_commands()) gated.emplace_back(name);
  // Compared unsorted, so the gated commands must also keep the table's order. The 13 below is the
  // twelve gated commands plus app_info.
  EXPECT_EQ(gated, table);
  EXPECT_EQ(command_names().size(), 13u);
}

TEST(main_window_capability, grants_every_command_to_the_main_window_on_the_app_origin) {
  auto cap = main_window_capability(origin);
  EXPECT_EQ(cap.windows, std::vector<std::string>{"main"});
  EXPECT_EQ(cap.origin.url(), "qalamor://localhost");
  for (const auto& set : core_default_sets()) {
    EXPECT_NE(std::find(cap.permissions.begin(), cap.permissions.end(), set), cap.permissions.end()) << set;
  }
  // The loop above finds missing core sets; the size rules out any grant beyond those and the
  // twelve allow identifiers.
  EXPECT_EQ(cap.permissions.size(), core_default_sets().size() + 12);
  for (auto name : command_names()) EXPECT_TRUE(allowed(cap, name)) << name;
}

TEST(allowed, deny_wins_and_app_info_needs_nothing) {
  capability both = main_window_capability(origin);
  // The matching allow is still in the list, so the refusal shows the deny overriding it, while
  // kick_drawer keeps its own grant.
  both.permissions.push_back("deny-open-external");
  EXPECT_FALSE(allowed(both, "open_external"));
  EXPECT_TRUE(allowed(both, "kick_drawer"));

  capability only_deny;
  only_deny.permissions = {"deny-kick-drawer"};
  EXPECT_FALSE(allowed(only_deny, "kick_drawer"));

  // The core sets name no command of ours.
  capability core_only;
  core_only.permissions = core_default_sets();
  for (auto name : command_names()) EXPECT_EQ(allowed(core_only, name), name == "app_info") << name;

  capability empty;
  EXPECT_TRUE(allowed(empty, "app_info"));
  EXPECT_TRUE(allowed(both, "app_info"));
}

TEST(allowed, refuses_names_outside_the_manifest) {
  auto cap = main_window_capability(origin);
  // Near misses: identifiers use hyphens but command names use underscores, and case and trailing
  // spaces count.
  for (const char* name : {"", "nope", "open-external", "Open_External", "open_external ", "core:path:default"}) {
    EXPECT_FALSE(allowed(cap, name)) << name;
  }
}

// The sender check: the bridge reports the view and the document behind each message.
TEST(applies_to, only_the_main_window_showing_an_app_page) {
  auto cap = main_window_capability(origin);
  struct row {
    const char* window;
    const char* page;
    bool applies;
  };
  // The window label must match exactly, case included. The page's path, query and fragment are
  // free, but its scheme, host, port and user part are not: adding ":1" or "u@" to the right host
  // is enough to refuse it.
  const row rows[] = {
      {"main", "qalamor://localhost/index.html", true},
      {"main", "qalamor://localhost/settings/device?x#y", true},
      {"print-1-1", "qalamor://localhost/index.html", false},
      {"Main", "qalamor://localhost/index.html", false},
      {"", "qalamor://localhost/index.html", false},
      {"main", "about:blank", false},
      {"main", "about:srcdoc", false},
      {"main", "qalamor://evil/", false},
      {"main", "qalamor://localhost:1/", false},
      {"main", "qalamor://u@localhost/", false},
      {"main", "https://localhost/", false},
      {"main", "https://qalamor.app/", false},
      {"main", "", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.window) + " " + r.page);
    EXPECT_EQ(applies_to(cap, r.window, r.page), r.applies);
  }
}

}  // namespace
