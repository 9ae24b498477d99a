#pragma once
#include <mutex>
#include <optional>
#include <system_error>

namespace qalamor {

// std::mutex reports a lock it cannot take by throwing std::system_error; callers answer
// that as their "lock" failure instead of crashing.
inline std::optional<std::unique_lock<std::mutex>> take_lock(std::mutex& m) {
  try {
    return std::unique_lock<std::mutex>(m);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

}  // namespace qalamor
