#pragma once
// The running program's own file, and replacing it in one step. Only platform/linux and
// its tests include this.
#include <string>
#include <string_view>

#include "shared/result.hpp"

namespace qalamor::platform::linux_backend {

// The path /proc/self/exe points at, when that file is still the one running (not removed
// or replaced since the start). Errors have code "install".
result<std::string> running_executable();

// Writes `bytes` to a new file beside `target` (same directory, a hidden temporary name,
// mode 0755, synced), renames it over `target` and syncs the directory, so `target` is
// either the old program or the whole new one. On failure the temporary file is gone and
// `target` is untouched. Errors have code "install".
result<void> replace_executable(const std::string& target, std::string_view bytes);

// True when `artifact` is an ELF program of the same class, byte order and machine as the
// ELF file at `reference`.
bool same_kind_of_program(std::string_view artifact, const std::string& reference);

}  // namespace qalamor::platform::linux_backend
