#pragma once
// printer_list and kick_drawer: the spooler's queues for the settings page, and the cash
// drawer pulse. Both reach the spooler, so both run on a blocking worker.
#include <vector>

#include "commands/context.hpp"
#include "lib/json.hpp"
#include "platform/spooler.hpp"
#include "shared/result.hpp"

namespace qalamor::commands {

// One {"name", "display_name", "port", "is_default"} per queue, in the spooler's order.
json printer_list_value(const std::vector<platform::printer_queue>& queues);

// none → array of queues; "spooler: …".
result<json, json> printer_list(context& ctx, const json& args);

// {"printer": queue name, "pin": "pin2" | "pin5"} → null; "printer_not_found",
// "raw_refused: …" or "spooler: …".
result<json, json> kick_drawer(context& ctx, const json& args);

}  // namespace qalamor::commands
