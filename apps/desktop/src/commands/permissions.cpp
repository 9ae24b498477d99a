/*
 * Works out which commands a page may call. The gated list feeds the manifest, the manifest feeds
 * the main window's capability, and allowed rebuilds the same identifiers to look them up, so both
 * sides must keep using allow_identifier and deny_identifier. applies_to and allowed are separate
 * questions: allowed considers neither window nor page, so a caller needs both answers.
 */
#include "commands/permissions.hpp"

#include <algorithm>
#include <array>

#include "lib/nav_filter.hpp"
#include "lib/url.hpp"

namespace qalamor::commands {
namespace {

// The count must match the entries: a larger one would add empty names and with them a bare
// "allow-" permission. Adding a name here also grants it to the main window.
constexpr std::array<std::string_view, 12> gated = {
    "device_id_hash",     "device_settings_get",  "device_settings_set", "secure_session_get",
    "secure_session_set", "secure_session_clear", "printer_list",        "kick_drawer",
    "print_html_driver",  "update_check",         "update_install",      "open_external",
};

// "print_html_driver" becomes "print-html-driver", so its grant reads "allow-print-html-driver".
std::string stem(std::string_view command) {
  std::string out(command);
  std::replace(out.begin(), out.end(), '_', '-');
  return out;
}

// Command names are snake_case; "print-html-driver" must not borrow the identifiers of
// "print_html_driver".
bool is_command_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

bool holds(const capability& cap, const std::string& id) {
  return std::find(cap.permissions.begin(), cap.permissions.end(), id) != cap.permissions.end();
}

}  // namespace

std::span<const std::string_view> gated_commands() { return gated; }

std::string allow_identifier(std::string_view command) { return "allow-" + stem(command); }
std::string deny_identifier(std::string_view command) { return "deny-" + stem(command); }

std::vector<permission> permission_manifest() {
  std::vector<permission> out;
  for (auto name : gated) out.push_back({std::string(name), allow_identifier(name), deny_identifier(name)});
  return out;
}

const std::vector<std::string>& core_default_sets() {
  static const std::vector<std::string> sets = {
      "core:path:default",  "core:event:default",     "core:window:default", "core:webview:default", "core:app:default",
      "core:image:default", "core:resources:default", "core:menu:default",   "core:tray:default",
  };
  return sets;
}

capability main_window_capability(const platform::app_origin& origin) {
  capability cap;
  cap.identifier = "main-capability";
  cap.windows = {std::string(main_window_label)};
  cap.origin = origin;
  cap.permissions = core_default_sets();
  // No deny entry is added, so allowed answers true for each gated command with this capability.
  for (const auto& p : permission_manifest()) cap.permissions.push_back(p.allow);
  return cap;
}

bool applies_to(const capability& cap, std::string_view window_label, std::string_view page_url) {
  if (std::find(cap.windows.begin(), cap.windows.end(), window_label) == cap.windows.end()) return false;
  auto page = parse_url(page_url);
  // A page address that does not parse counts as outside the app.
  return page && is_app_url(*page, cap.origin);
}

bool allowed(const capability& cap, std::string_view command) {
  if (command == ungated_command) return true;
  if (!is_command_name(command)) return false;
  // Tested before the allow entry, so a deny wins when a capability holds both; a command with
  // neither is refused.
  if (holds(cap, deny_identifier(command))) return false;
  return holds(cap, allow_identifier(command));
}

}  // namespace qalamor::commands
