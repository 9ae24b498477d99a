/*
 * Keeps the saved print settings as a sparse record of overrides per family and lays them over
 * built-in defaults when they are read. A patch works on a copy of that record: each key passes
 * allowed_key, then check_value, and then the rules that span several keys are judged on defaults
 * plus overrides. All errors are gathered before answering, and a single one means that no part of
 * the patch is returned. Reading does not check saved values again, so the patch is where they
 * must be checked.
 */
#include "domain/print_settings.hpp"

#include <algorithm>
#include <cmath>

#include "common/text.hpp"

namespace qalamor::server::domain {
namespace {

// This list decides both which families a patch may name and which ones print_settings_json
// answers, so a new family also needs its defaults and allowed keys considered.
constexpr std::string_view families[] = {"invoice", "receipt", "statement", "quote", "pos_receipt"};
constexpr std::string_view fonts[] = {
    "Cairo", "Tajawal", "Almarai", "Readex Pro", "IBM Plex Sans Arabic", "Noto Sans Arabic", "Rubik"};
constexpr std::string_view common_keys[] = {"layout",
                                            "primary_color",
                                            "secondary_color",
                                            "header_style",
                                            "show_logo",
                                            "show_tax_number",
                                            "footer_note",
                                            "language",
                                            "font_family",
                                            "show_signatures",
                                            "thermal_show_tax_word",
                                            "thermal_show_customer",
                                            "thermal_table_borders"};
constexpr std::string_view letterhead_keys[] = {"letterhead", "letterhead_top_mm", "letterhead_bottom_mm"};

bool in(std::span<const std::string_view> list, std::string_view v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

bool has_letterhead(std::string_view family) { return family != "pos_receipt"; }

// Keys are granted in layers: the common ones to every family, the letterhead ones to all but
// pos_receipt, then a few by family. A statement has no keys of its own beyond the first two
// layers.
bool allowed_key(std::string_view family, std::string_view key) {
  if (in(common_keys, key)) return true;
  if (has_letterhead(family) && in(letterhead_keys, key)) return true;
  if (family == "invoice" || family == "quote")
    return key == "paper_size" || key == "show_tax_breakdown" || key == "show_unit";
  if (family == "receipt") return key == "paper_size" || key == "show_check_number";
  if (family == "pos_receipt")
    return key == "receipt_paper" || key == "receipt_width_mm" || key == "receipt_offset_mm" ||
           key == "receipt_font_scale";
  return false;
}

const char* colour_error =
    "لون غير صالح — اكتب اللون بصيغة # متبوعة بـ 3 إلى 8 خانات (مثل #18181b) أو اسم لون أو rgb() أو اختره من المربع.";
const char* footer_error = "نص الذيل غير صالح — الحد الأقصى 300 حرف بدون رموز تحكّم.";

// Text of at most 300 characters without control characters (tabs and line breaks pass).
bool valid_footer(std::string_view s) {
  // Counts code points, not bytes, by decoding the UTF-8 by hand: 300 Arabic letters of two bytes
  // each still fit. Empty text passes.
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the sequence length. A stray continuation byte (0x80 to
    // 0xbf) matches no pattern and gets 0, which is refused along with a sequence cut off by the
    // end of the text.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xc0) != 0x80) return false;
      // Each continuation byte adds six bits. For the bytes D8 B4 the first leaves 0x18, and (0x18
      // << 6) | 0x34 gives U+0634.
      cp = (cp << 6) | (c & 0x3f);
    }
    // Refuses overlong forms, where a character is spelled with more bytes than it needs: C0 80
    // decodes to 0 in two bytes, and two bytes must hold at least 0x80.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
    if ((cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return false;  // lone surrogates
    // The gaps in these ranges are deliberate passes for 0x09, 0x0a and 0x0d. The Unicode line and
    // paragraph separators (U+2028, U+2029) are refused even though ordinary line breaks are
    // accepted.
    const bool control = (cp <= 0x08) || cp == 0x0b || cp == 0x0c || (cp >= 0x0e && cp <= 0x1f) ||
                         (cp >= 0x7f && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029 || cp == 0xfffe || cp == 0xffff;
    if (control) return false;
    ++count;
    i += len;
  }
  return count <= 300;
}

// Accepts JSON integers and fractions alike, so 80 and 80.0 are equal here, while the string "80"
// is not a number. Callers treat an empty result as a failed check.
std::optional<double> number_of(const json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

// One key's value, or the Arabic error; `entry` is the family's record after the patch.
std::optional<std::string> check_value(std::string_view family, std::string_view key, const json& v) {
  // In this function an empty optional means the value is accepted and a string is the error. A
  // value that is not a string fails every choice, so receipt_paper takes "80" but not 80.
  const auto choice = [&](std::initializer_list<std::string_view> allowed) -> std::optional<std::string> {
    if (v.is_string())
      for (auto a : allowed)
        if (a == v.get_ref<const std::string&>()) return std::nullopt;
    return std::string("قيمة غير صالحة");
  };
  // Expects a key that allowed_key has already accepted. A key without a branch of its own ends at
  // the boolean test at the bottom, so a new key of another type needs a branch here.
  if (key == "layout") return choice({"classic", "modern", "minimal"});
  if (key == "header_style") return choice({"dark", "light"});
  if (key == "language") return choice({"ar", "en"});
  if (key == "paper_size") return choice({"a4", "thermal80"});
  if (key == "receipt_paper") return choice({"58", "80", "custom"});
  if (key == "primary_color" || key == "secondary_color")
    return v.is_string() && valid_print_colour(v.get_ref<const std::string&>())
               ? std::nullopt
               : std::optional<std::string>(colour_error);
  if (key == "footer_note")
    return v.is_string() && valid_footer(v.get_ref<const std::string&>()) ? std::nullopt
                                                                          : std::optional<std::string>(footer_error);
  if (key == "font_family")
    return v.is_string() && in(fonts, v.get_ref<const std::string&>())
               ? std::nullopt
               : std::optional<std::string>("الخط غير مدعوم — اختر أحد خطوط القوالب.");
  if (key == "letterhead_top_mm" || key == "letterhead_bottom_mm") {
    const auto d = number_of(v);
    return d && *d >= 0 && *d <= 120 ? std::nullopt : std::optional<std::string>("اكتب مقاساً بين 0 و120 مم.");
  }
  if (key == "receipt_width_mm") {
    const auto d = number_of(v);
    return d && *d >= 30 && *d <= 110 ? std::nullopt
                                      : std::optional<std::string>("اكتب عرض منطقة الطباعة بين 30 و110 مم.");
  }
  if (key == "receipt_offset_mm") {
    const auto d = number_of(v);
    return d && *d >= -5 && *d <= 5 ? std::nullopt : std::optional<std::string>("الإزاحة بين -5 و+5 مم.");
  }
  if (key == "receipt_font_scale") {
    const auto d = number_of(v);
    // The small tolerance absorbs floating-point rounding: 1.2000000000000002 counts as 1.2, but
    // 1.05 matches no step and is refused.
    static constexpr double scales[] = {0.9, 1.0, 1.1, 1.2, 1.3};
    const bool known =
        d && std::any_of(std::begin(scales), std::end(scales), [&](double s) { return std::fabs(s - *d) < 1e-9; });
    return known ? std::nullopt : std::optional<std::string>("قيمة غير صالحة");
  }
  (void)family;
  // Every other key is a switch.
  return v.is_boolean() ? std::nullopt : std::optional<std::string>("القيمة true أو false");
}

}  // namespace

std::span<const std::string_view> print_families() { return families; }

bool valid_print_colour(std::string_view raw) {
  // Judged on the trimmed text, so whoever stores the colour has to trim it too, as
  // apply_print_patch does. The emptiness test below must come before front() and back() are used.
  const std::string_view c = text::trim(raw);
  if (c.empty() || c.size() > 60) return false;
  const auto is_hex = [](char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
  };
  const auto is_letter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
  // The length includes the "#": #18181b has 7 characters, within 4 to 9.
  if (c.front() == '#') return c.size() >= 4 && c.size() <= 9 && std::all_of(c.begin() + 1, c.end(), is_hex);
  if (std::all_of(c.begin(), c.end(), is_letter)) return c.size() >= 3 && c.size() <= 20;
  const auto open = c.find('(');
  if (open == std::string_view::npos || c.back() != ')') return false;
  const std::string fn = text::lower_ascii(c.substr(0, open));
  if (fn != "rgb" && fn != "rgba" && fn != "hsl" && fn != "hsla") return false;
  // Drops the name, the opening bracket and the final ")": in "rgb(1)" open is 3 and the length 6
  // - 3 - 2 = 1, leaving "1". The length cannot go below zero because both brackets were found.
  // Letters and further brackets inside are refused, so units such as deg do not pass.
  const auto inner = c.substr(open + 1, c.size() - open - 2);
  return std::all_of(inner.begin(), inner.end(), [](char ch) {
    return (ch >= '0' && ch <= '9') || ch == '.' || ch == '%' || ch == ',' || ch == ' ' || ch == '/' || ch == '+' ||
           ch == '-';
  });
}

// Holds only keys with a default value. Others, such as show_tax_breakdown or receipt_width_mm,
// stay absent until saved, so code reading the merged record must supply its own fallback.
json family_default(std::string_view family) {
  json t{{"layout", "classic"},      {"primary_color", "#18181b"}, {"secondary_color", "#6b7280"},
         {"header_style", "dark"},   {"show_logo", true},          {"show_tax_number", true},
         {"footer_note", ""},        {"language", "ar"},           {"font_family", "Cairo"},
         {"show_signatures", false}, {"paper_size", "a4"}};
  if (family == "receipt") {
    t["primary_color"] = "#1d4ed8";
    t["header_style"] = "light";
  }
  if (family == "pos_receipt") t["footer_note"] = "شكراً لزيارتكم";
  return t;
}

// Walks the known families, not the saved record, so an unknown saved family is left out and a
// missing or non-object one gives plain defaults.
json print_settings_json(const json& stored) {
  json out = json::object();
  for (auto family : families) {
    json entry = family_default(family);
    const std::string key(family);
    if (stored.is_object() && stored.contains(key) && stored[key].is_object())
      for (const auto& [k, v] : stored[key].items()) entry[k] = v;
    out[key] = std::move(entry);
  }
  // Only a saved JSON true turns this on; absent, null or the text "true" all answer false.
  out["modern_enabled"] = stored.is_object() && stored.contains("modern_enabled") && stored["modern_enabled"] == true;
  return out;
}

result<json, field_errors> apply_print_patch(const json& stored, const json& patch) {
  if (!patch.is_object()) return field_errors{{"", "يجب أن تكون البيانات كائناً"}};
  json next = stored.is_object() ? stored : json::object();
  field_errors errors;
  for (const auto& [family, change] : patch.items()) {
    // Handled before the family lookup because it is a plain switch beside the families. Unlike a
    // family's key, it cannot be cleared with null.
    if (family == "modern_enabled") {
      if (!change.is_boolean()) errors.push_back({family, "القيمة true أو false"});
      else next["modern_enabled"] = change;
      continue;
    }
    if (!in(families, family)) {
      errors.push_back({family, "قالب غير معروف"});
      continue;
    }
    if (!change.is_object()) {
      errors.push_back({family, "يجب أن تكون البيانات كائناً"});
      continue;
    }
    // Starts from the saved overrides without the defaults, so that defaults are not written into
    // the record and a key nobody set keeps following family_default.
    json entry = next.contains(family) && next[family].is_object() ? next[family] : json::object();
    for (const auto& [key, v] : change.items()) {
      const std::string path = family + "." + key;
      if (!allowed_key(family, key)) {
        errors.push_back({path, "حقل غير معروف لهذا القالب"});
        continue;
      }
      // Must come before check_value, which would refuse null. Once the override is gone the
      // family default, if there is one, shows again.
      if (v.is_null()) {
        entry.erase(key);
        continue;
      }
      if (auto e = check_value(family, key, v)) {
        errors.push_back({path, *e});
        continue;
      }
      entry[key] = (key == "primary_color" || key == "secondary_color")
                       ? json(std::string(text::trim(v.get_ref<const std::string&>())))
                       : v;
    }
    // Rules across keys, judged on the family as it will print.
    json merged = family_default(family);
    for (const auto& [k, v] : entry.items()) merged[k] = v;
    // An error can name a key the patch did not touch: with show_tax_breakdown saved as true, a
    // patch that only sets the invoice paper_size to thermal80 is refused.
    if ((family == "invoice" || family == "quote") && merged["paper_size"] == "thermal80" &&
        merged.value("show_tax_breakdown", false) == true)
      errors.push_back({family + ".show_tax_breakdown", "تفصيل الفاتورة ضريبياً متاح لورق A4 فقط."});
    // A custom paper needs its width, either saved earlier or in the same patch, so removing the
    // width with null while the paper stays custom is refused as well.
    if (family == "pos_receipt" && merged.value("receipt_paper", std::string("80")) == "custom" &&
        !merged.contains("receipt_width_mm"))
      errors.push_back({family + ".receipt_width_mm", "اكتب عرض منطقة الطباعة بين 30 و110 مم."});
    next[family] = std::move(entry);
  }
  if (!errors.empty()) return errors;
  return next;
}

}  // namespace qalamor::server::domain
