#include "commands/device.hpp"

#include "commands/registry.hpp"
#include "device/device_state.hpp"

namespace qalamor::commands {

result<json, json> device_settings_get(context& ctx, const json&) {
  auto settings = ctx.device->settings();
  if (!settings) return text_error(settings.error());
  return json(device::settings_to_json(*settings));
}

result<json, json> device_settings_set(context& ctx, const json& args) {
  // The argument check has already refused unknown keys and wrong kinds; reading again
  // fills in the defaults (and keeps a direct caller to the same rules).
  auto it = args.find("settings");
  auto next = device::read_settings(it != args.end() ? *it : json());
  if (!next) return text_error(next.error());
  if (auto saved = ctx.device->set(*next); !saved) return text_error(saved.error());
  return json(nullptr);
}

result<json, json> device_id_hash(context& ctx, const json&) { return json(ctx.device->id_hash()); }

}  // namespace qalamor::commands
