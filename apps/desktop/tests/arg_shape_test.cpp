/*
 * Tests how check_args judges JSON arguments against a command's shape and what it says when they
 * do not fit. Most cases look the shape up in the command registry, so they also pin the shapes
 * that the real commands declare. The helpers start from valid arguments and change one key, which
 * leaves a single cause for each error. Further tests cover number ranges, secrets in error texts
 * and the cleaning of key names.
 */
#include "commands/arg_shape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "commands/registry.hpp"

using qalamor::json;
using namespace qalamor::commands;

namespace {

// "" when the arguments pass, else the text check_args gives.
std::string check(std::string_view name, const json& args) {
  // A command missing from the registry gives a text of its own, so a misspelt row fails on its
  // comparison and not on a null pointer.
  const command* c = find_command(name);
  if (!c) return "no such command";
  auto r = check_args(c->shape, args);
  return r ? "" : r.error();
}

// Each key holds a valid value, so a test that replaces one knows which key caused the error.
const json full_settings = {
    {"receipt_printer", "Bar"}, {"a4_printer", nullptr}, {"paper_width_mm", 80},       {"print_method", "driver"},
    {"drawer_pin", "pin2"},     {"drawer_kick", "cash"}, {"sign_out_on_close", false},
};

// Replaces the key if it exists and adds it if not; the unknown key "x" gets in the second way.
json settings_with(const char* key, json value) {
  json s = full_settings;
  s[key] = std::move(value);
  return {{"settings", s}};
}

// The height has a fraction and the margin is zero, so the plain passing case covers both.
const json good_paper = {{"width_mm", 80}, {"height_mm", 297.5}, {"margin_mm", 0}};

json print_with_paper(json paper) { return {{"html", "<p>x</p>"}, {"paper", std::move(paper)}, {"printer", "Bar"}}; }

json paper_with(const char* key, json value) {
  json p = good_paper;
  p[key] = std::move(value);
  return print_with_paper(p);
}
// Removing a key is not the same as setting it to null: height_mm may be null but must be present,
// and the rows below test both.
json paper_without(const char* key) {
  json p = good_paper;
  p.erase(key);
  return print_with_paper(p);
}

// The wanted texts are compared in full, so a change of wording in check_args has to be made here
// too. An empty text means that the arguments are accepted.
TEST(check_args, applies_each_commands_shape) {
  struct row {
    const char* command;
    json args;
    const char* want;
  };
  // In these initialisers a list of pairs that start with a string becomes a JSON object, so
  // arrays and empty objects are spelt out with json::array and json::object. Null arguments count
  // as an empty object: app_info accepts them, and open_external reports its missing url.
  const row rows[] = {
      // commands without arguments
      {"app_info", nullptr, ""},
      {"app_info", json::object(), ""},
      {"device_id_hash", {{"x", 1}}, "unknown key 'x'"},
      {"secure_session_get", json::array(), "arguments must be an object"},
      {"update_check", "text", "arguments must be an object"},
      {"printer_list", 0, "arguments must be an object"},
      // open_external
      {"open_external", {{"url", "https://qalamor.app/"}}, ""},
      {"open_external", json::object(), "missing url"},
      {"open_external", nullptr, "missing url"},
      {"open_external", {{"url", 5}}, "url must be a string"},
      {"open_external", {{"url", nullptr}}, "url must be a string"},
      {"open_external", {{"url", "https://qalamor.app/"}, {"target", "_blank"}}, "unknown key 'target'"},
      {"open_external", json::array({"https://qalamor.app/"}), "arguments must be an object"},
      // secure_session_set
      {"secure_session_set", {{"value", ""}}, ""},
      {"secure_session_set", {{"value", json::object()}}, "value must be a string"},
      // kick_drawer
      {"kick_drawer", {{"printer", "Bar"}, {"pin", "pin5"}}, ""},
      {"kick_drawer", {{"printer", "Bar"}, {"pin", "pin9"}}, "pin must be one of pin2, pin5"},
      {"kick_drawer", {{"printer", "Bar"}, {"pin", 2}}, "pin must be one of pin2, pin5"},
      {"kick_drawer", {{"pin", "pin2"}}, "missing printer"},
      // print_html_driver
      {"print_html_driver", print_with_paper(good_paper), ""},
      {"print_html_driver", paper_with("height_mm", nullptr), ""},
      {"print_html_driver", paper_with("height_mm", "297"), "paper.height_mm must be a number or null"},
      {"print_html_driver", paper_with("width_mm", true), "paper.width_mm must be a number"},
      {"print_html_driver", paper_with("margin_mm", nullptr), "paper.margin_mm must be a number"},
      {"print_html_driver", paper_with("scale", 1), "unknown key 'scale' in paper"},
      {"print_html_driver", paper_without("width_mm"), "missing width_mm in paper"},
      {"print_html_driver", paper_without("height_mm"), "missing height_mm in paper"},
      {"print_html_driver", print_with_paper(nullptr), "paper must be an object"},
      {"print_html_driver", {{"html", "x"}, {"paper", good_paper}}, "missing printer"},
      // device_settings_set
      {"device_settings_set", {{"settings", full_settings}}, ""},
      {"device_settings_set", {{"settings", json::object()}}, ""},  // missing keys take their defaults
      {"device_settings_set", settings_with("receipt_printer", nullptr), ""},
      {"device_settings_set", settings_with("paper_width_mm", 72.5), ""},
      {"device_settings_set", settings_with("x", 1), "unknown key 'x' in settings"},
      {"device_settings_set", settings_with("receipt_printer", 3), "settings.receipt_printer must be a string or null"},
      {"device_settings_set", settings_with("paper_width_mm", "72"),
       "settings.paper_width_mm must be a number or null"},
      {"device_settings_set", settings_with("print_method", "raw"),
       "settings.print_method must be one of driver, dialog"},
      {"device_settings_set", settings_with("drawer_pin", "pin9"),
       "settings.drawer_pin must be one of pin2, pin5 or null"},
      {"device_settings_set", settings_with("drawer_kick", nullptr),
       "settings.drawer_kick must be one of cash, any, manual"},
      {"device_settings_set", settings_with("sign_out_on_close", 1), "settings.sign_out_on_close must be a boolean"},
      {"device_settings_set", json::object(), "missing settings"},
      {"device_settings_set", {{"settings", json::array()}}, "settings must be an object"},
      {"device_settings_set", {{"settings", full_settings}, {"force", true}}, "unknown key 'force'"},
  };
  for (const auto& r : rows) {
    // Names the command and its arguments when a row fails, since the comparison alone would not
    // show which row it was.
    SCOPED_TRACE(std::string(r.command) + " " + r.args.dump());
    EXPECT_EQ(check(r.command, r.args), r.want);
  }
}

TEST(check_args, numbers_must_be_finite_and_integers_whole) {
  using namespace shapes;
  // Built here and not taken from a command, so the two number kinds are tested apart from the
  // registry.
  auto shape = object({{"n", number()}, {"i", integer()}});
  struct row {
    json n, i;
    bool ok;
  };
  // An integer is judged by value and not by how it is stored: 2.0 passes, 2.5 does not. Size and
  // sign do not matter, as 1e308 and -7 show. JSON text cannot express infinity or NaN, so those
  // values are set directly.
  const row rows[] = {
      {1, 2, true},    {-0.5, 2.0, true}, {1e308, -7, true}, {INFINITY, 1, false},
      {NAN, 1, false}, {1, 2.5, false},   {1, "2", false},   {1, INFINITY, false},
  };
  for (const auto& r : rows) {
    json args = {{"n", r.n}, {"i", r.i}};
    // The dump writes infinity and NaN as null, so a null in the trace may stand for either.
    SCOPED_TRACE(args.dump());
    EXPECT_EQ(static_cast<bool>(check_args(shape, args)), r.ok);
  }
}

// Arguments carry secrets (the session) and whole documents; only key names may appear.
TEST(check_args, never_echoes_values) {
  const json secret = "eyJhbGciOiJIUzI1NiJ9.secret-session";
  // The secret sits in an array, in a nested object and under an unknown key. The first two make
  // "value" the wrong type; the third has a number there and an extra key too, so either complaint
  // may come first.
  const json rows[] = {
      {{"value", json::array({secret})}},
      {{"value", {{"nested", secret}}}},
      {{"value", 1}, {"note", secret}},
  };
  for (const auto& args : rows) {
    auto r = check_args(find_command("secure_session_set")->shape, args);
    ASSERT_FALSE(r);
    // Looks for a piece from the end of the secret and one from its start, so an error that quotes
    // only a part of it is caught as well.
    EXPECT_EQ(r.error().find("secret"), std::string::npos) << r.error();
    EXPECT_EQ(r.error().find("eyJ"), std::string::npos) << r.error();
  }
}

TEST(check_args, cuts_and_cleans_unknown_key_names) {
  std::string long_key(200, 'k');
  auto r = check_args(find_command("open_external")->shape, {{"url", "x"}, {long_key, 1}});
  ASSERT_FALSE(r);
  // A name of 200 characters is cut to its first 64, and the dots mark the cut.
  EXPECT_EQ(r.error(), "unknown key '" + std::string(64, 'k') + "...'");

  r = check_args(find_command("open_external")->shape, {{"url", "x"}, {"a\n\x1b[31m\xd8\xa7", 1}});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(),
            "unknown key 'a?"
            "?[31m?"
            "?'");
}

TEST(sanitize_name, keeps_printable_ascii_within_the_cap) {
  EXPECT_EQ(sanitize_name("open_external"), "open_external");
  // The cap counts only the kept characters, and the dots come on top: a cap of 2 gives five
  // characters. A name exactly as long as the cap, as in the next line, stays whole.
  EXPECT_EQ(sanitize_name("abc", 2), "ab...");
  EXPECT_EQ(sanitize_name("ab", 2), "ab");
  // The length is passed so that the string keeps the zero byte; without it the text would end
  // after "a".
  EXPECT_EQ(sanitize_name(std::string("a\0b", 3)), "a?b");
}

}  // namespace
