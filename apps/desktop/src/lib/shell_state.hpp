#pragma once
#include <chrono>
#include <string>

namespace qalamor {

// Immutable after start; shared read-only with every command.
struct shell_state {
  std::string bundle = "factory";  // no installation channel is recorded in this build
  std::chrono::steady_clock::time_point started;
};

}  // namespace qalamor
