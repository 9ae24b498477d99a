#pragma once
// update_check and update_install. Both reach the network, so they run on a blocking
// worker; they serialise through the kept update's lock (ctx.update).
#include "commands/context.hpp"
#include "lib/json.hpp"
#include "shared/result.hpp"

namespace qalamor::commands {

// null, or {"version", "notes"}. Coded error "check_failed" with the failure's text.
result<json, json> update_check(context& ctx, const json& args);
// Does not answer on success: the process restarts into the new version. Coded errors
// "no_update" and "install_failed".
result<json, json> update_install(context& ctx, const json& args);

}  // namespace qalamor::commands
