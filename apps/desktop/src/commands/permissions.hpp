#pragma once
// The permission manifest of the commands and the capability that grants them to the main
// window. A capability applies only to its own windows and only to pages of its origin: the
// bridge says which view and document sent a message, and anything else gets nothing.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.hpp"

namespace qalamor::commands {

inline constexpr std::string_view main_window_label = "main";
// Always callable from the app's pages; it has no permission identifiers.
inline constexpr std::string_view ungated_command = "app_info";

// Every command of the table except app_info, in table order.
std::span<const std::string_view> gated_commands();

struct permission {
  std::string command;  // "print_html_driver"
  std::string allow;    // "allow-print-html-driver"
  std::string deny;     // "deny-print-html-driver"
};

// "allow-" + name with "_" turned into "-".
std::string allow_identifier(std::string_view command);
std::string deny_identifier(std::string_view command);

std::vector<permission> permission_manifest();

// The shell core's default sets. No plug-in command is reachable from the page, so they
// grant nothing that allowed() would admit.
const std::vector<std::string>& core_default_sets();

struct capability {
  std::string identifier;
  std::vector<std::string> windows;  // window labels
  platform::app_origin origin;       // pages it applies to
  std::vector<std::string> permissions;
};

// Window "main" on the app origin: the core sets plus the allow identifier of every command.
capability main_window_capability(const platform::app_origin& origin);

// The sender check: one of the capability's windows, showing a page of its origin.
bool applies_to(const capability& cap, std::string_view window_label, std::string_view page_url);

// Deny wins over allow; app_info needs neither.
bool allowed(const capability& cap, std::string_view command);

}  // namespace qalamor::commands
