/*
 * Opens the cash drawer with a short raw job and turns spooler failures into prefixed texts.
 * kick_drawer() first lists the queues and looks for the printer, so an unknown name fails before
 * anything is sent.
 */
#include "printing/queues/drawer.hpp"

#include <algorithm>

namespace qalamor::printing {

std::optional<drawer_pin> parse_drawer_pin(std::string_view text) {
  if (text == "pin2") return drawer_pin::pin2;
  if (text == "pin5") return drawer_pin::pin5;
  return std::nullopt;
}

std::string drawer_pulse(drawer_pin pin) {
  const char m = pin == drawer_pin::pin5 ? '\x01' : '\x00';
  // Built from single chars because a pin2 pulse holds a zero byte, at which a plain C string
  // would end; pin2 gives 1B 40 1B 70 00 19 FA.
  return std::string{'\x1B', '\x40', '\x1B', '\x70', m, '\x19', '\xFA'};
}

const platform::printer_queue* find_queue(const std::vector<platform::printer_queue>& queues, std::string_view name) {
  auto it = std::find_if(queues.begin(), queues.end(), [&](const auto& q) { return q.name == name; });
  // Points into the caller's vector, so it is valid only while that vector lives unchanged.
  return it == queues.end() ? nullptr : &*it;
}

std::string spooler_error_text(std::string_view message) { return "spooler: " + std::string(message); }

std::string raw_job_error_text(const platform::raw_failure& f) {
  switch (f.what) {
    case platform::raw_failure::kind::refused: return "raw_refused: " + f.message;
    case platform::raw_failure::kind::short_write:
      // If 3 of the 7 pulse bytes were taken, the text is "spooler: wrote 3 of 7".
      return spooler_error_text("wrote " + std::to_string(f.written) + " of " + std::to_string(f.expected));
    case platform::raw_failure::kind::spooler: break;
  }
  return spooler_error_text(f.message);
}

result<std::vector<platform::printer_queue>, std::string> list_queues(platform::spooler& spooler) {
  auto queues = spooler.list();
  if (!queues) return fail(spooler_error_text(queues.error()));
  return std::move(*queues);
}

result<void, std::string> kick_drawer(platform::spooler& spooler, const std::string& printer, drawer_pin pin) {
  const std::string bytes = drawer_pulse(pin);
  auto queues = list_queues(spooler);
  if (!queues) return fail(std::move(queues.error()));
  if (!find_queue(*queues, printer)) return fail(std::string(printer_not_found_text));
  if (auto sent = spooler.send_raw(printer, drawer_document_name, bytes); !sent) {
    return fail(raw_job_error_text(sent.error()));
  }
  return ok;
}

}  // namespace qalamor::printing
