#pragma once
// The host once the shell exists: the set-up step, the main view's hooks (navigation
// filter, reveal on load, timing line, command bridge), window state and the exit rule.
#include <memory>
#include <string>

#include "assets/asset_table.hpp"
#include "commands/context.hpp"
#include "commands/registry.hpp"
#include "device/device_state.hpp"
#include "lib/config.hpp"
#include "lib/shell_state.hpp"
#include "lib/worker_pool.hpp"
#include "platform/app.hpp"
#include "platform/files.hpp"
#include "platform/http_client.hpp"
#include "platform/installer.hpp"
#include "platform/spooler.hpp"
#include "printing/driver/print_service.hpp"
#include "secure/key_provider.hpp"
#include "secure/session_store.hpp"
#include "update/pending_update.hpp"

namespace qalamor {

struct host_services {
  platform::app& app;
  platform::dialogs& dialogs;
  platform::opener& opener;
  platform::directories& dirs;
  platform::file_system& files;
  secure::key_provider& keys;
  platform::spooler& spooler;
  platform::http_client& http;  // the update feed
  platform::installer& installer;
};

struct host_options {
  bool timing = false;  // QALAMOR_TIMING was set
};

class host {
 public:
  host(const config& cfg, const shell_state& shell, host_services services, const assets::table& assets,
       host_options options);
  ~host();

  // Runs once on the event-loop thread before the event loop runs: makes the hidden main
  // window, then reads the device's files while its browser process starts.
  result<void> set_up();
  void reveal_main_window();
  // The shell's final exit event.
  void on_exit();

 private:
  platform::view_hooks main_view_hooks();
  platform::scheme_response serve(const platform::scheme_request& request) const;
  void save_window_state(const std::string& label);
  void sign_out_if_asked();

  const config& cfg_;
  const shell_state& shell_;
  host_services services_;
  const assets::table& assets_;
  host_options options_;
  std::string data_dir_;
  std::string window_state_path_;
  std::unique_ptr<secure::session_store> session_;
  std::unique_ptr<device::device_state> device_;
  std::unique_ptr<printing::print_service> printing_;
  std::unique_ptr<update::pending_update> update_;
  commands::context context_;
  std::unique_ptr<commands::dispatcher> dispatcher_;
  // Declared last so they stop first, while everything their jobs touch still exists;
  // the IPC pool stops before the blocking pool it hands work to.
  worker_pool blocking_workers_{8};  // print jobs may each hold one for a minute
  worker_pool ipc_workers_{2};
};

}  // namespace qalamor
