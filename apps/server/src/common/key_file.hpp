#pragma once
// Keys the service makes on first start from the random source and keeps in its data
// directory, readable by their owner only: the token-signing key and the key that seals
// secrets at rest. No key is built into the program.
#include <filesystem>
#include <string>

#include "shared/result.hpp"

namespace qalamor::server {

// Reads DIR/NAME (base64url text), creating it with `bytes` random bytes (mode 0600) when
// absent. Refuses a file that group or others may read ("secret_mode") or one that does not
// hold at least `min_bytes` ("secret_read").
result<std::string> load_or_create_key_file(const std::filesystem::path& data_dir, const std::string& name,
                                            std::size_t bytes, std::size_t min_bytes);

}  // namespace qalamor::server
