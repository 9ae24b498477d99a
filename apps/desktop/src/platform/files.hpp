#pragma once
// The file operations the device services need. Error texts are the system's own messages.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "shared/result.hpp"

namespace qalamor::platform {

class file_system {
 public:
  virtual ~file_system() = default;
  // Creates `dir` and any missing parents.
  virtual result<void, std::string> create_directories(const std::string& dir) = 0;
  // nullopt when the file does not exist.
  virtual result<std::optional<std::string>, std::string> read_file(const std::string& path) = 0;
  // Creates or truncates `path`, writes every byte, flushes them to the disk and closes it.
  virtual result<void, std::string> write_synced(const std::string& path, std::string_view bytes) = 0;
  // Renames `from` over `to`, replacing it, and makes the rename itself durable.
  virtual result<void, std::string> replace(const std::string& from, const std::string& to) = 0;
  // true when a file was removed, false when there was none.
  virtual result<bool, std::string> remove(const std::string& path) = 0;
  virtual long process_id() = 0;
  virtual void sleep_for(std::chrono::milliseconds duration) = 0;
};

}  // namespace qalamor::platform
