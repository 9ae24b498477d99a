#pragma once
// The fixed command table and the dispatcher that answers the page's bridge.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/arg_shape.hpp"
#include "commands/context.hpp"
#include "commands/permissions.hpp"
#include "lib/json.hpp"
#include "lib/worker_pool.hpp"
#include "shared/result.hpp"

namespace qalamor::commands {

// The error value is exactly what the page's promise rejects with: a JSON string, or an
// object {"code", "detail"}.
using handler = std::function<result<json, json>(context&, const json& args)>;

// The registered state a body reaches through context; null state answers missing_state.
enum class needs { nothing, device, session, update, spooler, printing };

struct command {
  std::string_view name;
  arg_shape shape;
  bool blocking;  // files, spooler, credential store, network or a dialog: a blocking worker
  handler fn;     // empty until the body is written; the command answers missing_state
  needs state = needs::nothing;
};

failure<json> text_error(std::string text);
// {"code": code, "detail": detail}, "detail" left out when empty.
failure<json> coded_error(std::string code, std::string detail = "");

const std::vector<command>& command_table();
std::vector<std::string_view> command_names(const std::vector<command>& table = command_table());
// Exact, case-sensitive name.
const command* find_command(std::string_view name, const std::vector<command>& table = command_table());

// Who sent a message, as the platform's bridge reports it.
struct caller {
  std::string window_label;
  std::string page_url;
};

class dispatcher {
 public:
  // The context and both pools must outlive every call in flight: stop the IPC pool, then
  // the blocking pool, before the context goes. The dispatcher itself may go first.
  dispatcher(context& ctx, worker_pool& ipc_workers, worker_pool& blocking_workers, capability cap,
             std::vector<command> table = command_table());

  // Returns at once; nothing of the call runs on the calling thread. `reply` is called
  // exactly once, from a worker, with {"ok":true,"value":...} or {"ok":false,"error":...}.
  void dispatch(const caller& who, std::string_view payload, std::function<void(std::string envelope)> reply);

 private:
  struct core;
  std::shared_ptr<core> core_;
};

}  // namespace qalamor::commands
