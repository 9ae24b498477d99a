#pragma once
// app_info: which shell the UI runs in. Never fails and needs no permission.
#include "commands/context.hpp"
#include "lib/json.hpp"
#include "shared/result.hpp"

namespace qalamor::commands {

inline constexpr int shell_level = 1;

// {"shell_version", "shell_level", "os", "arch", "bundle", "debug"}
json app_info_value(const shell_state& shell, const config& cfg);

result<json, json> app_info(context& ctx, const json& args);

}  // namespace qalamor::commands
