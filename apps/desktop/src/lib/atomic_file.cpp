/*
 * Writes a file by way of a temporary sibling, so that the target path is touched only by the
 * final rename. The writer creates the directory, builds both paths with the two name helpers,
 * writes the bytes, then renames with retries. Once writing has begun, a failure ends by removing
 * the temporary file.
 */
#include "lib/atomic_file.hpp"

namespace qalamor {

std::string temporary_name(std::string_view name, long process_id) {
  std::string out = ".";
  out += name;
  out += '.';
  out += std::to_string(process_id);
  out += ".tmp";
  return out;
}

std::string join_path(const std::string& dir, std::string_view name) {
  std::string out = dir;
  // An empty dir gives the bare name, a relative path, rather than one at the root.
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

result<void, std::string> write_file_atomically(platform::file_system& files, const std::string& dir,
                                                const std::string& name, std::string_view bytes) {
  if (auto made = files.create_directories(dir); !made) return made.error();
  const std::string temp = join_path(dir, temporary_name(name, files.process_id()));
  const std::string target = join_path(dir, name);

  if (auto written = files.write_synced(temp, bytes); !written) {
    // A part-written temporary file is never left for anyone to find.
    (void)files.remove(temp);
    return written.error();
  }

  std::string last;
  for (int attempt = 0; attempt < replace_attempts; ++attempt) {
    auto replaced = files.replace(temp, target);
    if (replaced) return ok;
    last = replaced.error();
    if (attempt + 1 < replace_attempts) files.sleep_for(replace_backoff_step * (attempt + 1));
  }
  (void)files.remove(temp);
  return fail(std::move(last));
}

}  // namespace qalamor
