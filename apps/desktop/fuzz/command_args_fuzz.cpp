// Arbitrary bytes from the page: as a bridge payload, as the arguments of every command, as
// a URL for the parser, the navigation filter and the link rules. The host must answer each
// call exactly once with a well-formed envelope and never crash.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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
  // One thread each, so that a job queued behind a call runs only once the call's own jobs
  // are done with (see settle).
  worker_pool blocking{1};
  worker_pool ipc{1};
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

// Waits until the IPC jobs queued before now, and the blocking jobs they handed on, have run
// and been destroyed (each pool has one thread and runs its jobs in order). A call's last
// frees then land inside its input: were they to come after it, libFuzzer, seeing more
// allocations than frees, would run the input again and scan the heap for leaks, which was
// most of the time of a run.
void settle(worker_pool& ipc, worker_pool& blocking) {
  struct flag {
    worker_pool& then;
    std::mutex mutex;
    std::condition_variable done;
    bool set = false;
  } f{blocking};
  // Each job holds one pointer, kept inside its std::function with nothing on the heap.
  ipc.submit([p = &f] {
    p->then.submit([p] {
      std::lock_guard lock(p->mutex);
      p->set = true;
      p->done.notify_one();
    });
  });
  std::unique_lock lock(f.mutex);
  f.done.wait(lock, [&] { return f.set; });
}

// A call in flight: how often it was answered, and the answer.
struct pending {
  std::string payload;
  std::shared_ptr<std::atomic<int>> count = std::make_shared<std::atomic<int>>(0);
  oneshot<std::string> reply;
};

pending start(const commands::caller& who, std::string payload) {
  pending p{std::move(payload)};
  the_world().dispatcher.dispatch(who, p.payload, [count = p.count, reply = p.reply](std::string envelope) {
    ++*count;
    reply.send(std::move(envelope));
  });
  return p;
}

// After settle: every reply the call will ever send has been sent.
void check_answer(const pending& p) {
  auto envelope = p.reply.receive_for(std::chrono::seconds(60));
  if (!envelope) die("no reply", p.payload);
  if (p.count->load() != 1) die("a call was answered more than once", p.payload);
  auto parsed = json::parse(*envelope, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean()) die("bad envelope", *envelope);
  if (parsed["ok"] == true ? !parsed.contains("value") : !parsed.contains("error")) die("bad envelope", *envelope);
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
  // Both calls are in flight at once, as a page makes them; one wait settles them.
  std::vector<pending> calls;
  calls.push_back(start(main_page, text));
  if (!args.is_discarded() && size > 0) {
    json payload = json::object();
    payload["cmd"] = std::string(table[data[0] % table.size()].name);
    payload["args"] = std::move(args);
    const commands::caller stranger{"print-1", "about:blank"};
    calls.push_back(start((data[size - 1] & 1) ? stranger : main_page, payload.dump()));
  }
  settle(the_world().ipc, the_world().blocking);
  for (const auto& c : calls) check_answer(c);
  return 0;
}
