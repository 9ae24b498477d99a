/*
 * Covers the device settings on their way to and from JSON, and the separate check of their
 * values. read_settings judges the shape, meaning keys, types and known words, while
 * check_settings judges printer names and paper width. A width of 500 therefore reads without
 * error and is left for the second step, so settings from outside need both calls, reading first.
 */
#include "device/device_settings.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace qalamor::device {
namespace {

// Every field differs from its default, so a field lost in writing or reading shows up in the
// comparisons.
device_settings full() {
  device_settings s;
  s.receipt_printer = "XP-80";
  s.a4_printer = "طابعة المكتب";
  s.paper_width_mm = 72.5;
  s.print_method = print_method_kind::dialog;
  s.drawer_pin = drawer_pin_kind::pin5;
  s.drawer_kick = drawer_kick_kind::manual;
  s.sign_out_on_close = true;
  return s;
}

// Compares the text and not the parsed JSON, because parsing would hide the order of the keys.
// Optional fields without a value are written as null and not left out.
TEST(device_settings, json_keys_come_in_the_record_order) {
  EXPECT_EQ(settings_to_json(device_settings{}).dump(),
            R"({"receipt_printer":null,"a4_printer":null,"paper_width_mm":null,"print_method":"driver",)"
            R"("drawer_pin":null,"drawer_kick":"cash","sign_out_on_close":false})");
  // The last argument turns off ASCII escaping, so the Arabic name comes out as UTF-8, as in the
  // expected text.
  EXPECT_EQ(settings_to_json(full()).dump(-1, ' ', false),
            R"({"receipt_printer":"XP-80","a4_printer":"طابعة المكتب","paper_width_mm":72.5,)"
            R"("print_method":"dialog","drawer_pin":"pin5","drawer_kick":"manual","sign_out_on_close":true})");
}

TEST(device_settings, reading_rules_default_missing_keys_and_refuse_the_rest) {
  struct row {
    const char* text;
    const char* error;  // nullptr: readable
  };
  // The error is the name of the field, or "settings" when the value is no object or has an
  // unknown key. Null is fine for receipt_printer, which may be unset, but not for print_method,
  // drawer_kick or sign_out_on_close, which must have a value once their key is present.
  const row rows[] = {
      {R"({})", nullptr},
      {R"({"receipt_printer":null,"a4_printer":"A4","paper_width_mm":80})", nullptr},
      {R"({"drawer_pin":"pin2","drawer_kick":"any","print_method":"driver","sign_out_on_close":false})", nullptr},
      {R"({"paper_width_mm":500})", nullptr},  // a kind question only; the range is the host check's
      {R"({"extra":1})", "settings"},
      {R"({"receipt_printer":5})", "receipt_printer"},
      {R"({"a4_printer":["A4"]})", "a4_printer"},
      {R"({"paper_width_mm":"72"})", "paper_width_mm"},
      {R"({"paper_width_mm":true})", "paper_width_mm"},
      {R"({"print_method":"DRIVER"})", "print_method"},
      {R"({"print_method":null})", "print_method"},
      {R"({"drawer_pin":"pin3"})", "drawer_pin"},
      {R"({"drawer_kick":"never"})", "drawer_kick"},
      {R"({"drawer_kick":null})", "drawer_kick"},
      {R"({"sign_out_on_close":1})", "sign_out_on_close"},
      {R"({"sign_out_on_close":null})", "sign_out_on_close"},
      {R"([])", "settings"},
      {R"(null)", "settings"},
      {R"("driver")", "settings"},
  };
  for (const auto& r : rows) {
    auto read = read_settings(json::parse(r.text));
    if (!r.error) {
      EXPECT_TRUE(read) << r.text;
    } else {
      ASSERT_FALSE(read) << r.text;
      EXPECT_EQ(read.error(), r.error) << r.text;
    }
  }
  auto partial = read_settings(json::parse(R"({"a4_printer":"A4","paper_width_mm":80})"));
  ASSERT_TRUE(partial);
  device_settings want;
  want.a4_printer = "A4";
  want.paper_width_mm = 80;
  // Comparing the whole record also shows that the keys left out took their defaults, and that the
  // integer 80 was read into a floating-point field.
  EXPECT_EQ(*partial, want);
  // What is written reads back as the same record.
  auto back = read_settings(json::parse(settings_to_json(full()).dump()));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, full());
}

TEST(device_settings, host_check_names_the_first_failing_field) {
  struct row {
    std::optional<std::string> receipt;
    std::optional<std::string> a4;
    std::optional<double> paper;
    const char* error;  // nullptr: accepted
  };
  // The longest name allowed; one more "a" makes 257 and is refused.
  const std::string max_name(256, 'a');
  // Widths from 30 to 110 are accepted, both ends included. NaN has its own row because it is
  // neither below 30 nor above 110, so a check for those two alone would let it through. Among the
  // names, the control characters U+0080 to U+009F are refused, while U+00A0 right after them is
  // text. The name with a NUL needs its length of 5 to keep what follows it.
  const row rows[] = {
      {std::nullopt, std::nullopt, std::nullopt, nullptr},
      {"XP-80", "طابعة المكتب", 80, nullptr},
      {max_name, max_name, 110, nullptr},
      {"a", "b", 30, nullptr},
      {"\xC2\xA0nbsp", "\xF0\x9F\x96\xA8", 72, nullptr},  // U+00A0 and an emoji are text
      {std::nullopt, std::nullopt, 29.9, "paper_width_mm"},
      {std::nullopt, std::nullopt, 110.0001, "paper_width_mm"},
      {std::nullopt, std::nullopt, std::numeric_limits<double>::quiet_NaN(), "paper_width_mm"},
      {std::nullopt, std::nullopt, std::numeric_limits<double>::infinity(), "paper_width_mm"},
      {max_name + "a", std::nullopt, std::nullopt, "receipt_printer"},
      {"", std::nullopt, std::nullopt, "receipt_printer"},
      {"tab\there", std::nullopt, std::nullopt, "receipt_printer"},
      {"del\x7F", std::nullopt, std::nullopt, "receipt_printer"},
      {"c1\xC2\x80", std::nullopt, std::nullopt, "receipt_printer"},    // U+0080
      {"c1\xC2\x9F", std::nullopt, std::nullopt, "receipt_printer"},    // U+009F
      {"bad\xFF", std::nullopt, std::nullopt, "receipt_printer"},       // not UTF-8
      {"over\xC0\x80", std::nullopt, std::nullopt, "receipt_printer"},  // overlong NUL
      {"cut\xE2\x82", std::nullopt, std::nullopt, "receipt_printer"},
      {std::string("nul\0x", 5), std::nullopt, std::nullopt, "receipt_printer"},
      {"ok", "new\nline", std::nullopt, "a4_printer"},
      // Several wrong: the first in the order receipt_printer, a4_printer, paper_width_mm.
      {"\t", "\t", 5, "receipt_printer"},
      {"ok", "\t", 5, "a4_printer"},
  };
  for (const auto& r : rows) {
    device_settings s;
    s.receipt_printer = r.receipt;
    s.a4_printer = r.a4;
    s.paper_width_mm = r.paper;
    // The result is empty when all is well and otherwise holds the name of one field, even if
    // several are wrong.
    auto bad = check_settings(s);
    const std::string label = r.receipt.value_or("-") + " / " + r.a4.value_or("-");
    if (!r.error) {
      EXPECT_FALSE(bad) << label << " -> " << bad.value_or("");
    } else {
      EXPECT_EQ(bad, r.error) << label;
    }
  }
}

}  // namespace
}  // namespace qalamor::device
