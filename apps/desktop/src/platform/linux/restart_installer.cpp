// The Linux "installer": the update is a single executable that replaces the running
// program's file, then the process becomes the new program in place (same pid, arguments
// and environment), so it starts as the primary instance without asking anything.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/backend.hpp"
#include "platform/linux/executable_file.hpp"

namespace qalamor::platform {
namespace {

class restart_installer final : public installer {
 public:
  restart_installer(single_instance& instance, std::vector<std::string> arguments)
      : instance_(instance), arguments_(std::move(arguments)) {}

  result<void> install(std::string_view artifact) override {
    // The installed program is wherever this one runs from; nothing from the feed names it.
    auto target = linux_backend::running_executable();
    if (!target) return target.error();
    if (!linux_backend::same_kind_of_program(artifact, *target)) {
      return error{"install", "the update is not a program for this system"};
    }
    if (auto replaced = linux_backend::replace_executable(*target, artifact); !replaced) return replaced.error();

    // The new process must find the single-instance lock free to become the primary.
    instance_.release();
    // Descriptors opened without close-on-exec (toolkit, libraries) must not leak into it.
    (void)::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    std::vector<std::string> args = arguments_.empty() ? std::vector<std::string>{*target} : arguments_;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // As from a shell: no signal blocked (this worker thread's mask would carry over).
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    ::execv(target->c_str(), argv.data());

    int err = errno;
    // Still the old program in memory; the new one starts next time. Take the lock back.
    (void)instance_.acquire();
    return error{"install",
                 "the new version is installed but could not be started: " + std::generic_category().message(err)};
  }

 private:
  single_instance& instance_;
  std::vector<std::string> arguments_;
};

}  // namespace

// The restart is an exec, not a quit: the app's exit hook does not run, and the new
// process's set-up applies the start-up rules instead.
std::unique_ptr<installer> make_installer(app&, single_instance& instance, std::vector<std::string> arguments) {
  return std::make_unique<restart_installer>(instance, std::move(arguments));
}

}  // namespace qalamor::platform
