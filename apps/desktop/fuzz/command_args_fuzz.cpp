// Arbitrary bytes from the page: as a bridge payload, as the arguments of every command, as
// a URL for the parser, the navigation filter and the link rules. The host must answer each
// call exactly once with a well-formed envelope and never crash.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "commands/links.hpp"
#include "commands/registry.hpp"
#include "lib/nav_filter.hpp"
#include "lib/url.hpp"
#include "lib/worker_pool.hpp"
#include "support/test_config.hpp"

namespace {

using namespace qalamor;

// Never block and keep nothing, so a long run stays small.
struct quiet_dialogs final : platform::dialogs {
  bool confirm_warning(const platform::confirm_request&) override { return false; }
  void close_all() override {}
};
struct quiet_opener final : platform::opener {
  result<void, std::string> open_url(const std::string&) override { return {}; }
};


struct world {
  config cfg = qalamor::testing::test_config();
  shell_state shell{"factory", {}};
  quiet_dialogs dialogs;
  quiet_opener opener;
  commands::context ctx{shell, cfg, dialogs, opener};
  worker_pool blocking{2};
  worker_pool ipc{2};
  commands::dispatcher dispatcher{ctx, ipc, blocking, commands::main_window_capability(cfg.origin)};
};

// Lives for the whole process: the workers never see it torn down.
world& the_world() {
  static world* w = new world();
  return *w;
}

[[noreturn]] void die(const char* why, std::string_view detail = {}) {
  std::fprintf(stderr, "%s: %.*s\n", why, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

std::shared_ptr<std::atomic<int>> previous_count;

void call(const commands::caller& who, const std::string& payload) {
  // A second reply to the previous call would have arrived by now.
  if (previous_count && previous_count->load() != 1) die("a call was answered more than once");
  auto count = std::make_shared<std::atomic<int>>(0);
  oneshot<std::string> reply;
  the_world().dispatcher.dispatch(who, payload, [count, reply](std::string envelope) {
    ++*count;
    reply.send(std::move(envelope));
  });
  auto envelope = reply.receive_for(std::chrono::seconds(60));
  if (!envelope) die("no reply", payload);
  auto parsed = json::parse(*envelope, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean()) die("bad envelope", *envelope);
  if (parsed["ok"] == true ? !parsed.contains("value") : !parsed.contains("error")) die("bad envelope", *envelope);
  previous_count = count;
}

void check_url_rules(std::string_view text) {
  if (auto u = parse_url(text)) {
    // The serialisation is itself a URL that reads back unchanged.
    std::string href = u->href();
    auto again = parse_url(href);
    if (!again || again->href() != href) die("href does not read back", href);
  }
  std::string line = blocked_line(text);
  constexpr std::string_view prefix = "[nav] blocked ";
  if (line.compare(0, prefix.size(), prefix) != 0) die("blocked line prefix", line);
  std::string_view scheme = std::string_view(line).substr(prefix.size());
  if (scheme != "invalid" && !is_valid_scheme(scheme)) die("blocked line carries more than a scheme", line);
  navigation_allowed(text, the_world().cfg.origin);
  auto decision = commands::classify_external(text, the_world().cfg.trusted);
  if (decision.action != commands::link_action::refuse && text.size() > commands::max_external_url_bytes) {
    die("long link admitted");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const commands::caller main_page{"main", "qalamor://localhost/index.html"};

  check_url_rules(text);

  const auto& table = commands::command_table();
  json args = json::parse(text, nullptr, false);
  if (!args.is_discarded()) {
    for (const auto& c : table) (void)commands::check_args(c.shape, args);
  }

  // The bytes as the whole payload, and (when they are JSON) as one command's arguments.
  call(main_page, text);
  if (!args.is_discarded() && size > 0) {
    json payload = json::object();
    payload["cmd"] = std::string(table[data[0] % table.size()].name);
    payload["args"] = std::move(args);
    const commands::caller stranger{"print-1", "about:blank"};
    call((data[size - 1] & 1) ? stranger : main_page, payload.dump());
  }
  return 0;
}
