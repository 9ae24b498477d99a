#pragma once
// The per-device settings record: one JSON shape in "device.json", in the commands and in
// the UI.
#include <optional>
#include <string>
#include <string_view>

#include "lib/json.hpp"
#include "shared/result.hpp"

namespace qalamor::device {

enum class print_method_kind { driver, dialog };
enum class drawer_pin_kind { pin2, pin5 };
enum class drawer_kick_kind { cash, any, manual };

inline constexpr double paper_mm_min = 30;
inline constexpr double paper_mm_max = 110;
inline constexpr std::size_t printer_name_max_bytes = 256;

struct device_settings {
  std::optional<std::string> receipt_printer;  // queue for receipts and the drawer
  std::optional<std::string> a4_printer;       // null: the receipt queue
  std::optional<double> paper_width_mm;        // null: the company template's width
  print_method_kind print_method = print_method_kind::driver;
  std::optional<drawer_pin_kind> drawer_pin;  // null: no drawer
  drawer_kick_kind drawer_kick = drawer_kick_kind::cash;
  bool sign_out_on_close = false;

  bool operator==(const device_settings&) const = default;
};

std::string_view to_text(print_method_kind v);
std::string_view to_text(drawer_pin_kind v);
std::string_view to_text(drawer_kick_kind v);

// Keys in the record's fixed order: receipt_printer, a4_printer, paper_width_mm,
// print_method, drawer_pin, drawer_kick, sign_out_on_close.
nlohmann::ordered_json settings_to_json(const device_settings& s);

// The reading rules: a missing key takes its default; an unknown key or a value of the
// wrong kind refuses the whole record. The error names the first wrong key, or "settings"
// when the value is not an object or has a key of its own. (A repeated key cannot be seen
// here: the text reader refuses it before.)
result<device_settings, std::string> read_settings(const json& value);

// The host check. The first failing field in the order receipt_printer, a4_printer,
// paper_width_mm, as its key name; nothing when the record is acceptable.
std::optional<std::string> check_settings(const device_settings& s);

// 1 to 256 bytes of UTF-8 with no character below U+0020 and none in U+007F..U+009F.
bool is_acceptable_printer_name(std::string_view name);

}  // namespace qalamor::device
