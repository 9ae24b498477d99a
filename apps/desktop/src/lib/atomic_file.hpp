#pragma once
// Replaces a file so that a reader sees either the old or the new content, never a part:
// a temporary sibling is written and flushed, then renamed over the target.
#include <chrono>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "shared/result.hpp"

namespace qalamor {

// A rename that fails (another program holding the target open, say) is tried this many
// times in all; after the n-th failure (n from 0) the writer waits (n + 1) x 40 ms, and
// there is no wait after the last one: 40, 80, 120, 160 and 200 ms.
inline constexpr int replace_attempts = 6;
inline constexpr std::chrono::milliseconds replace_backoff_step{40};

// "." + name + "." + pid + ".tmp": per process, so callers that write the same file from
// two threads serialise those writes themselves.
std::string temporary_name(std::string_view name, long process_id);

// `dir` and any missing parents are created. On failure the temporary file is removed and
// the error is the file system's message (for a rename, the last attempt's).
result<void, std::string> write_file_atomically(platform::file_system& files, const std::string& dir,
                                                const std::string& name, std::string_view bytes);

// `dir` + "/" + `name`, without doubling a trailing separator.
std::string join_path(const std::string& dir, std::string_view name);

}  // namespace qalamor
