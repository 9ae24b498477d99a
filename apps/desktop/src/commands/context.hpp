#pragma once
// What a command body may reach: the registered state and the platform services.
#include "lib/config.hpp"
#include "lib/shell_state.hpp"
#include "platform/app.hpp"

namespace qalamor::device {
class device_state;
}
namespace qalamor::secure {
class session_store;
}
namespace qalamor::update {
class pending_update;
}
namespace qalamor::platform {
class spooler;
}
namespace qalamor::printing {
class print_service;
}

namespace qalamor::commands {

struct context {
  const shell_state& shell;
  const config& cfg;
  platform::dialogs& dialogs;
  platform::opener& opener;
  // Registered by the device and update services; a command whose state is null answers
  // the shell's missing-state error.
  device::device_state* device = nullptr;
  secure::session_store* session = nullptr;
  update::pending_update* update = nullptr;
  platform::spooler* spooler = nullptr;
  printing::print_service* printing = nullptr;
};

}  // namespace qalamor::commands
