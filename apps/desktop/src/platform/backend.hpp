#pragma once
// Factories of the platform backend that CMake compiled in (exactly one of platform/<os>).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.hpp"
#include "platform/files.hpp"
#include "platform/http_client.hpp"
#include "platform/installer.hpp"
#include "platform/spooler.hpp"
#include "secure/key_provider.hpp"
#include "shared/result.hpp"

namespace qalamor::platform {

struct app_options {
  std::string identifier;    // program name and window class
  std::string web_data_dir;  // browser storage (local storage of the UI)
  std::string web_cache_dir;
};

app_origin local_app_origin();
// The shell's local IPC origin as listed in the UI policy's connect-src.
std::string local_ipc_origin();

// Runs `fn` on a new thread with a stack of `bytes` and waits for it; false when the
// thread cannot be created.
bool run_with_stack(std::size_t bytes, const std::function<void()>& fn);

std::unique_ptr<directories> make_directories();
std::unique_ptr<file_system> make_file_system();
// The credential named by service and account in the user's credential store.
std::unique_ptr<secure::key_provider> make_key_provider(const std::string& service, const std::string& account);
std::unique_ptr<spooler> make_spooler();
std::unique_ptr<single_instance> make_single_instance(const std::string& identifier);
// Fails when there is no display to open a window on.
result<std::unique_ptr<app>> make_app(const app_options& options);
std::unique_ptr<dialogs> make_dialogs(app& app);
// Call first from main(), before any other thread exists.
std::unique_ptr<http_client> make_http_client();
// Puts a verified update in place of the running program and starts it. Linux replaces the
// executable and restarts in place with `arguments` (main's argv), giving up `instance`'s
// role first so that the new process takes it; Windows runs the package passively and
// quits `app`.
std::unique_ptr<installer> make_installer(app& app, single_instance& instance, std::vector<std::string> arguments);
std::unique_ptr<opener> make_opener(app& app);

}  // namespace qalamor::platform
