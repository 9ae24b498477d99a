#pragma once
// The cash drawer pulse and the texts of a raw job's failures. The drawer hangs on the
// receipt printer's drawer connector and opens on two ESC/POS commands sent as a raw job.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spooler.hpp"
#include "shared/result.hpp"

namespace qalamor::printing {

inline constexpr std::string_view drawer_document_name = "Qalamor drawer";
inline constexpr std::string_view printer_not_found_text = "printer_not_found";

enum class drawer_pin { pin2, pin5 };

// "pin2" or "pin5", exactly; nullopt otherwise.
std::optional<drawer_pin> parse_drawer_pin(std::string_view text);

// ESC @ (initialise), then ESC p m 25 250: pulse connector m (0 = pin 2, 1 = pin 5) for
// 50 ms on, 500 ms off. Always 7 bytes.
std::string drawer_pulse(drawer_pin pin);

// The queue whose name equals `name` exactly (case and spacing included), or null.
const platform::printer_queue* find_queue(const std::vector<platform::printer_queue>& queues, std::string_view name);

// "spooler: " + the spooler's message.
std::string spooler_error_text(std::string_view message);
// "raw_refused: " + message, "spooler: " + message, or "spooler: wrote N of M".
std::string raw_job_error_text(const platform::raw_failure& failure);

// The queue list, its failure as the "spooler: " text.
result<std::vector<platform::printer_queue>, std::string> list_queues(platform::spooler& spooler);

// Enumerates the queues, checks `printer` is one of them, then sends the pulse as one raw
// job. The failure is the text the UI receives. Never retries: the spooler only confirms
// that the bytes were taken, not that a drawer opened.
result<void, std::string> kick_drawer(platform::spooler& spooler, const std::string& printer, drawer_pin pin);

}  // namespace qalamor::printing
