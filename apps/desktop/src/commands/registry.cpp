/*
 * Holds the command table and carries each message from the page to one reply. A message is queued
 * on the IPC pool, parsed, matched to a table row, checked for sender and permission, then for
 * argument shape and state, and only then does the body run, there or on the blocking pool. A
 * shared reply object travels with the call through both pools, so every path ends in one
 * envelope. Bodies build their errors with the two error helpers here.
 */
#include "commands/registry.hpp"

#include <atomic>
#include <set>

#include "commands/app_info.hpp"
#include "commands/device.hpp"
#include "commands/links.hpp"
#include "commands/print.hpp"
#include "commands/printers.hpp"
#include "commands/session.hpp"
#include "commands/update.hpp"

namespace qalamor::commands {
namespace {

// The names listed here must match those the settings reader accepts: a value added only there
// would be refused at this step, before the body runs.
arg_shape device_settings_shape() {
  using namespace shapes;
  // As when device.json is read: a missing key takes its default in the body, while an
  // unknown key or a value of the wrong kind refuses the whole record.
  constexpr auto opt = presence::optional;
  return object({
      {"receipt_printer", nullable(text()), opt},
      {"a4_printer", nullable(text()), opt},
      {"paper_width_mm", nullable(number()), opt},
      {"print_method", one_of({"driver", "dialog"}), opt},
      {"drawer_pin", nullable(one_of({"pin2", "pin5"})), opt},
      {"drawer_kick", one_of({"cash", "any", "manual"}), opt},
      {"sign_out_on_close", boolean(), opt},
  });
}

arg_shape paper_shape() {
  using namespace shapes;
  return object({{"width_mm", number()}, {"height_mm", nullable(number())}, {"margin_mm", number()}});
}

// Rows without a fifth column keep needs::nothing, so their bodies run without any state check. A
// body that uses a context pointer unguarded depends on its row naming that state. Names are views
// of string literals and so outlive every copy of the table.
std::vector<command> make_table() {
  using namespace shapes;
  // A body is added by naming its function in the fourth column.
  return {
      {"app_info", none(), false, app_info},
      {"device_id_hash", none(), false, device_id_hash, needs::device},
      {"device_settings_get", none(), false, device_settings_get, needs::device},
      {"device_settings_set", object({{"settings", device_settings_shape()}}), true, device_settings_set,
       needs::device},
      {"secure_session_get", none(), true, secure_session_get, needs::session},
      {"secure_session_set", object({{"value", text()}}), true, secure_session_set, needs::session},
      {"secure_session_clear", none(), true, secure_session_clear, needs::session},
      {"printer_list", none(), true, printer_list, needs::spooler},
      {"kick_drawer", object({{"printer", text()}, {"pin", one_of({"pin2", "pin5"})}}), true, kick_drawer,
       needs::spooler},
      {"print_html_driver", object({{"html", text()}, {"paper", paper_shape()}, {"printer", text()}}), true,
       print_html_driver, needs::printing},
      {"update_check", none(), true, update_check, needs::update},
      {"update_install", none(), true, update_install, needs::update},
      {"open_external", object({{"url", text()}}), true, open_external},
  };
}

bool has_state(const context& ctx, needs n) {
  switch (n) {
    case needs::nothing: return true;
    case needs::device: return ctx.device != nullptr;
    case needs::session: return ctx.session != nullptr;
    case needs::update: return ctx.update != nullptr;
    case needs::spooler: return ctx.spooler != nullptr;
    case needs::printing: return ctx.printing != nullptr;
  }
  // Reached only by a value outside the enum, which counts as missing state.
  return false;
}

std::string dump(const json& j) {
  // Invalid UTF-8 in a result (say, a name from the OS) must not stop the answer.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ok_envelope(const json& value) {
  json e = json::object();
  e["ok"] = true;
  e["value"] = value;
  return dump(e);
}

std::string error_envelope(const json& error) {
  json e = json::object();
  e["ok"] = false;
  e["error"] = error;
  return dump(e);
}

// Answers exactly once. If the call is dropped unanswered (a pool stopping with the job
// still queued), the last owner answers with an internal error.
class reply_once {
 public:
  explicit reply_once(std::function<void(std::string)> fn) : fn_(std::move(fn)) {}
  reply_once(const reply_once&) = delete;
  reply_once& operator=(const reply_once&) = delete;
  ~reply_once() { send(error_envelope(json("internal_error"))); }

  void send(std::string envelope) {
    // The exchange lets just the first caller through, even when two threads race. Later sends,
    // the destructor's included, do nothing, so error paths may send without knowing whether an
    // answer has gone out.
    if (sent_.exchange(true)) return;
    try {
      if (fn_) fn_(std::move(envelope));
    } catch (...) {
      // The platform's reply failing is not ours to repair; it must not take a worker down.
    }
  }

 private:
  std::function<void(std::string)> fn_;
  std::atomic<bool> sent_{false};
};

struct payload {
  std::string cmd;
  json args;  // null when absent
};

// {"cmd": text, "args": anything}, nothing else, no key repeated at any depth (a repeated
// key would make different readers see different arguments).
std::optional<payload> parse_payload(const std::string& text) {
  std::vector<std::set<std::string>> open;
  bool repeated = false;
  // Keeps one set of seen keys per open object, so siblings may share a key but one object may not
  // repeat it. In {"cmd":"x","args":{"a":1,"a":2}} the second "a" fails to insert into the inner
  // set and marks the message. The parsed document alone would not show this, as it holds one
  // value per key.
  json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: open.emplace_back(); break;
      case json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      case json::parse_event_t::key:
        if (!open.empty() && parsed.is_string() && !open.back().insert(parsed.get<std::string>()).second) {
          repeated = true;
        }
        break;
      default: break;
    }
    return true;
  };
  // With exceptions off, malformed text gives a discarded value, which the next line refuses.
  json doc = json::parse(text, watch, /*allow_exceptions=*/false);
  if (repeated || doc.is_discarded() || !doc.is_object()) return std::nullopt;
  auto cmd = doc.find("cmd");
  if (cmd == doc.end() || !cmd->is_string()) return std::nullopt;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // An extra top-level key refuses the message: {"cmd":"app_info","id":1} yields nothing and is
    // answered with invalid_payload.
    if (it.key() != "cmd" && it.key() != "args") return std::nullopt;
  }
  payload out;
  out.cmd = cmd->get<std::string>();
  if (auto args = doc.find("args"); args != doc.end()) out.args = std::move(*args);
  return out;
}

}  // namespace

failure<json> text_error(std::string text) { return fail(json(std::move(text))); }

failure<json> coded_error(std::string code, std::string detail) {
  json e = json::object();
  e["code"] = std::move(code);
  if (!detail.empty()) e["detail"] = std::move(detail);
  return fail(std::move(e));
}

const std::vector<command>& command_table() {
  // Built on first use and kept until exit, so references and pointers into it stay valid; the
  // language makes this first initialisation thread-safe.
  static const std::vector<command> table = make_table();
  return table;
}

std::vector<std::string_view> command_names(const std::vector<command>& table) {
  std::vector<std::string_view> names;
  for (const auto& c : table) names.push_back(c.name);
  return names;
}

// The result points into the given table and is valid only while that table lives and is not
// changed.
const command* find_command(std::string_view name, const std::vector<command>& table) {
  for (const auto& c : table) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// The state that calls in flight share. Queued jobs hold a shared pointer to it, which is why the
// dispatcher may be destroyed before they finish. The context and pools are plain references and
// gain no such protection.
struct dispatcher::core : std::enable_shared_from_this<core> {
  core(context& c, worker_pool& ipc_pool, worker_pool& blocking_pool, capability cap_, std::vector<command> t)
      : ctx(c), ipc(ipc_pool), blocking(blocking_pool), cap(std::move(cap_)), table(std::move(t)) {}

  context& ctx;
  worker_pool& ipc;
  worker_pool& blocking;
  const capability cap;
  const std::vector<command> table;

  void process(const caller& who, const std::string& text, const std::shared_ptr<reply_once>& out) {
    auto message = parse_payload(text);
    if (!message) return out->send(error_envelope("invalid_payload"));
    const command* cmd = find_command(message->cmd, table);
    if (!cmd) return out->send(error_envelope("unknown_command: " + sanitize_name(message->cmd)));
    std::string name(cmd->name);
    // The bridge reports the sending view and document; a page that is not ours, or a
    // window that is not the main one, reaches nothing.
    if (!applies_to(cap, who.window_label, who.page_url) || !allowed(cap, name)) {
      return out->send(error_envelope("not_allowed: " + name));
    }
    // Bodies read their arguments with throwing accessors in places, so the shape has to be
    // settled before any of them runs.
    if (auto checked = check_args(cmd->shape, message->args); !checked) {
      return out->send(error_envelope("invalid_args: " + name + ": " + checked.error()));
    }
    if (!cmd->fn || !has_state(ctx, cmd->state)) return out->send(error_envelope("missing_state: " + name));
    if (cmd->blocking) {
      // The job outlives this function, so it takes the arguments by move and a share of the
      // reply. The bare cmd pointer stays good because self keeps the core, and with it the
      // constant table, alive.
      blocking.submit(
          [self = shared_from_this(), cmd, args = std::move(message->args), out] { self->run(*cmd, args, *out); });
    } else {
      run(*cmd, message->args, *out);
    }
  }

  // Catches whatever a body throws, so an exception becomes an error envelope instead of escaping
  // into the pool's worker.
  void run(const command& cmd, const json& args, reply_once& out) {
    try {
      auto answer = cmd.fn(ctx, args);
      out.send(answer ? ok_envelope(*answer) : error_envelope(answer.error()));
    } catch (...) {
      out.send(error_envelope("internal_error: " + std::string(cmd.name)));
    }
  }
};

dispatcher::dispatcher(context& ctx, worker_pool& ipc_workers, worker_pool& blocking_workers, capability cap,
                       std::vector<command> table)
    : core_(std::make_shared<core>(ctx, ipc_workers, blocking_workers, std::move(cap), std::move(table))) {}

void dispatcher::dispatch(const caller& who, std::string_view text, std::function<void(std::string)> reply) {
  auto out = std::make_shared<reply_once>(std::move(reply));
  try {
    // The caller and text are copied into the job because the views and references passed in may
    // be gone by the time it runs.
    core_->ipc.submit([self = core_, who, text = std::string(text), out] {
      try {
        self->process(who, text, out);
      } catch (...) {
        // Covers a throw outside the body, such as a failed hand-over to the blocking pool; if a
        // reply has already gone out, this one is dropped.
        out->send(error_envelope("internal_error"));
      }
    });
  } catch (...) {
    out->send(error_envelope("internal_error"));
  }
}

}  // namespace qalamor::commands
