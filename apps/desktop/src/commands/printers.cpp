/*
 * Answers the two spooler commands: one lists the queues as JSON, the other pulses the drawer
 * through a named queue. Each tests for the spooler before using it and passes the printing
 * layer's error text back unchanged.
 */
#include "commands/printers.hpp"

#include <string>

#include "commands/registry.hpp"
#include "printing/queues/drawer.hpp"

namespace qalamor::commands {

json printer_list_value(const std::vector<platform::printer_queue>& queues) {
  json out = json::array();
  for (const auto& q : queues) {
    json item = json::object();
    item["name"] = q.name;
    item["display_name"] = q.display_name;
    item["port"] = q.port;
    item["is_default"] = q.is_default;
    out.push_back(std::move(item));
  }
  return out;
}

result<json, json> printer_list(context& ctx, const json&) {
  if (!ctx.spooler) return text_error("missing_state: printer_list");
  auto queues = printing::list_queues(*ctx.spooler);
  if (!queues) return text_error(std::move(queues.error()));
  return printer_list_value(*queues);
}

result<json, json> kick_drawer(context& ctx, const json& args) {
  if (!ctx.spooler) return text_error("missing_state: kick_drawer");
  // The shape was checked before the body runs; a wrong kind here is still refused, not thrown.
  auto printer = args.find("printer");
  // On a value that is not an object, find gives end(), so null arguments land in the refusal
  // below too.
  auto pin_arg = args.find("pin");
  if (printer == args.end() || !printer->is_string() || pin_arg == args.end() || !pin_arg->is_string()) {
    return text_error("invalid_args: kick_drawer");
  }
  // Text outside the known pins yields nothing and is refused before the spooler is touched.
  auto pin = printing::parse_drawer_pin(pin_arg->get_ref<const std::string&>());
  if (!pin) return text_error("invalid_args: kick_drawer: pin");
  auto kicked = printing::kick_drawer(*ctx.spooler, printer->get_ref<const std::string&>(), *pin);
  if (!kicked) return text_error(std::move(kicked.error()));
  return json(nullptr);
}

}  // namespace qalamor::commands
