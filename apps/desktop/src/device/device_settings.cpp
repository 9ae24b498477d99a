/*
 * Converts the device settings record to and from JSON and checks its values. Reading and checking
 * are separate steps: a paper width of 500 reads well, as it is a number, and is refused only by
 * the check, whose upper limit is 110. Callers that take outside input need both, in that order.
 * The name tables serve both directions, so a written choice reads back as the same value.
 */
#include "device/device_settings.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace qalamor::device {
namespace {

// Exact, case-sensitive match; a value that is not text gives nothing, just as an unknown name
// does.
template <class E, std::size_t N>
std::optional<E> from_text(const json& value, const std::array<std::pair<std::string_view, E>, N>& names) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  for (const auto& [name, v] : names) {
    if (text == name) return v;
  }
  return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, print_method_kind>, 2> print_methods{{
    {"driver", print_method_kind::driver},
    {"dialog", print_method_kind::dialog},
}};
constexpr std::array<std::pair<std::string_view, drawer_pin_kind>, 2> drawer_pins{{
    {"pin2", drawer_pin_kind::pin2},
    {"pin5", drawer_pin_kind::pin5},
}};
constexpr std::array<std::pair<std::string_view, drawer_kick_kind>, 3> drawer_kicks{{
    {"cash", drawer_kick_kind::cash},
    {"any", drawer_kick_kind::any},
    {"manual", drawer_kick_kind::manual},
}};

template <class E, std::size_t N>
std::string_view name_of(E v, const std::array<std::pair<std::string_view, E>, N>& names) {
  for (const auto& [name, value] : names) {
    if (value == v) return name;
  }
  // A value missing from the table is written as the first entry, so the order of the tables
  // matters here.
  return names[0].first;
}

// Writes an unset field as an explicit null, so the key still appears in the record.
template <class T>
nlohmann::ordered_json or_null(const std::optional<T>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

// One UTF-8 sequence at `i`: its code point and length, or nothing when malformed
// (overlong forms and surrogates included).
std::optional<std::pair<std::uint32_t, std::size_t>> next_code_point(std::string_view s, std::size_t i) {
  // The caller must pass an index inside the text, since this byte is read unchecked.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return std::pair{std::uint32_t{b0}, std::size_t{1}};
  std::size_t len;
  std::uint32_t cp;
  std::uint32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    // Each branch sets the smallest code point that needs this length, which is how overlong forms
    // are caught: C0 80 decodes to 0, below 0x80, and is refused.
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + len > s.size()) return std::nullopt;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return std::pair{cp, len};
}

}  // namespace

std::string_view to_text(print_method_kind v) { return name_of(v, print_methods); }
std::string_view to_text(drawer_pin_kind v) { return name_of(v, drawer_pins); }
std::string_view to_text(drawer_kick_kind v) { return name_of(v, drawer_kicks); }

nlohmann::ordered_json settings_to_json(const device_settings& s) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["receipt_printer"] = or_null(s.receipt_printer);
  out["a4_printer"] = or_null(s.a4_printer);
  out["paper_width_mm"] = or_null(s.paper_width_mm);
  out["print_method"] = to_text(s.print_method);
  out["drawer_pin"] = s.drawer_pin ? nlohmann::ordered_json(to_text(*s.drawer_pin)) : nlohmann::ordered_json(nullptr);
  out["drawer_kick"] = to_text(s.drawer_kick);
  out["sign_out_on_close"] = s.sign_out_on_close;
  return out;
}

result<device_settings, std::string> read_settings(const json& value) {
  if (!value.is_object()) return fail(std::string("settings"));
  // Starts from the defaults, so a key that never turns up in the loop keeps its default.
  device_settings s;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    bool good = true;
    if (key == "receipt_printer" || key == "a4_printer") {
      auto& field = key == "receipt_printer" ? s.receipt_printer : s.a4_printer;
      if (v.is_string()) {
        field = v.get<std::string>();
      } else {
        good = v.is_null();
      }
    } else if (key == "paper_width_mm") {
      // A number that is not finite falls to the other branch, where it is not null either, and so
      // is refused.
      if (v.is_number() && std::isfinite(v.get<double>())) {
        s.paper_width_mm = v.get<double>();
      } else {
        good = v.is_null();
      }
    } else if (key == "print_method") {
      auto m = from_text(v, print_methods);
      if (m) s.print_method = *m;
      good = m.has_value();
    } else if (key == "drawer_pin") {
      auto p = from_text(v, drawer_pins);
      if (p) s.drawer_pin = *p;
      // Null is good here and leaves the pin unset, while the print method and drawer kick have no
      // unset state and refuse null.
      good = p.has_value() || v.is_null();
    } else if (key == "drawer_kick") {
      auto k = from_text(v, drawer_kicks);
      if (k) s.drawer_kick = *k;
      good = k.has_value();
    } else if (key == "sign_out_on_close") {
      if (v.is_boolean()) s.sign_out_on_close = v.get<bool>();
      good = v.is_boolean();
    } else {
      return fail(std::string("settings"));
    }
    if (!good) return fail(key);
  }
  return s;
}

bool is_acceptable_printer_name(std::string_view name) {
  if (name.empty() || name.size() > printer_name_max_bytes) return false;
  for (std::size_t i = 0; i < name.size();) {
    auto cp = next_code_point(name, i);
    if (!cp) return false;
    // The test is on code points, not bytes: C2 85 is the control U+0085 and is refused, while C3
    // 85 is the letter U+00C5 and passes despite sharing the byte 85.
    if (cp->first < 0x20 || (cp->first >= 0x7F && cp->first <= 0x9F)) return false;
    i += cp->second;
  }
  return true;
}

// Unset fields are skipped, so a record of defaults passes. The enum and boolean fields need no
// test.
std::optional<std::string> check_settings(const device_settings& s) {
  if (s.receipt_printer && !is_acceptable_printer_name(*s.receipt_printer)) return "receipt_printer";
  if (s.a4_printer && !is_acceptable_printer_name(*s.a4_printer)) return "a4_printer";
  // NaN fails both comparisons and so is refused too.
  if (s.paper_width_mm && !(*s.paper_width_mm >= paper_mm_min && *s.paper_width_mm <= paper_mm_max)) {
    return "paper_width_mm";
  }
  return std::nullopt;
}

}  // namespace qalamor::device
