#pragma once
// The device commands: settings read and save, and the hashed device id. Each needs
// ctx.device (the dispatcher answers missing_state without it).
#include "commands/context.hpp"
#include "lib/json.hpp"
#include "shared/result.hpp"

namespace qalamor::commands {

// The current settings. The reply's keys come out in the dispatcher's json order.
result<json, json> device_settings_get(context& ctx, const json& args);
// {"settings": DeviceSettings} with missing keys at their defaults → null, or a text error:
// "receipt_printer", "a4_printer", "paper_width_mm", "lock" or the file system's message.
result<json, json> device_settings_set(context& ctx, const json& args);
// 64 lowercase hexadecimal digits.
result<json, json> device_id_hash(context& ctx, const json& args);

}  // namespace qalamor::commands
