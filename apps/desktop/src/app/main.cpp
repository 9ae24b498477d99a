// Process entry of the desktop host.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/host.hpp"
#include "assets/asset_table.hpp"
#include "lib/config.hpp"
#include "lib/shell_state.hpp"
#include "platform/backend.hpp"

namespace {

constexpr std::size_t context_stack_bytes = 8u << 20;

void say(const char* text) {
  std::fputs(text, stderr);
  std::fputc('\n', stderr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qalamor;
  const auto started = std::chrono::steady_clock::now();

  // The configuration context is built on a thread of its own with a large stack.
  std::optional<result<config>> built;
  bool ran = platform::run_with_stack(context_stack_bytes, [&] {
    built.emplace(make_config(embedded_settings_json(), embedded_build_info(), platform::local_app_origin(),
                              platform::local_ipc_origin()));
  });
  if (!ran) {
    say("unable to create thread with 8MiB stack");
    return 101;
  }
  if (!built || !*built) {
    std::fprintf(stderr, "the generated configuration context failed during creation: %s\n",
                 built ? built->error().detail.c_str() : "no result");
    return 101;
  }
  const config cfg = std::move(**built);
  const shell_state shell{"factory", started};

  // libcurl's global set-up, before the toolkit starts threads of its own.
  auto http = platform::make_http_client();

  // Single instance first: a later start hands over to the running one and leaves.
  auto instance = platform::make_single_instance(cfg.identifier);
  auto role = instance->acquire();
  if (role && *role == platform::single_instance::role::secondary) {
    return instance->notify_primary() ? 0 : 1;
  }

  auto dirs = platform::make_directories();
  auto data_dir = dirs->data_dir(cfg.identifier);
  if (!data_dir) {
    say("error while building the Qalamor shell");
    return 1;
  }
  platform::app_options options{cfg.identifier, *data_dir + "/webview/data", *data_dir + "/webview/cache"};
  auto app = platform::make_app(options);
  if (!app) {
    say("error while building the Qalamor shell");
    return 1;
  }
  auto dialogs = platform::make_dialogs(**app);
  auto opener = platform::make_opener(**app);
  auto files = platform::make_file_system();
  auto keys = platform::make_key_provider(cfg.identifier, "session-dek-v1");
  auto spooler = platform::make_spooler();
  // An update restarts the program with the arguments it was started with.
  auto installer = platform::make_installer(**app, *instance, std::vector<std::string>(argv, argv + argc));

  host_options host_opts;
  host_opts.timing = std::getenv("QALAMOR_TIMING") != nullptr;
  host the_host(cfg, shell, {**app, *dialogs, *opener, *dirs, *files, *keys, *spooler, *http, *installer},
                assets::embedded(), host_opts);
  if (role) instance->on_second_start([&] { the_host.reveal_main_window(); });

  if (auto ready = the_host.set_up(); !ready) {
    std::fprintf(stderr, "set-up failed: %s\n", ready.error().detail.c_str());
    return 1;
  }
  int status = (*app)->run();
  the_host.on_exit();
  return status;
}
