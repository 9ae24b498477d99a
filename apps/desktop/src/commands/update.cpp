/*
 * Runs the update check and install through the kept update in the context, which both use without
 * a null test: the table's needs::update has to hold first.
 */
#include "commands/update.hpp"

#include "commands/registry.hpp"
#include "device/device_state.hpp"
#include "update/pending_update.hpp"

namespace qalamor::commands {

result<json, json> update_check(context& ctx, const json&) {
  // Tested here because the table row names only the update state, not the device.
  if (!ctx.device) return coded_error("check_failed", "the device identity is unavailable");
  auto found = ctx.update->check(ctx.device->id_hash());
  if (!found) return coded_error(found.error().code, found.error().detail);
  if (!*found) return json(nullptr);
  json out = json::object();
  out["version"] = (*found)->version;
  out["notes"] = (*found)->notes;
  return out;
}

result<json, json> update_install(context& ctx, const json&) {
  auto installed = ctx.update->install();
  if (!installed) return coded_error(installed.error().code, installed.error().detail);
  return json(nullptr);
}

}  // namespace qalamor::commands
