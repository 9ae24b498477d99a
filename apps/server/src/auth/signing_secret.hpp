#pragma once
// The token-signing secret: made from the random source on first start and kept in the data
// directory, readable by its owner only. No secret is built into the program.
#include <filesystem>
#include <string>

#include "shared/result.hpp"

namespace qalamor::server::auth {

inline constexpr const char* signing_secret_file = "token-signing.key";

// Reads DIR/token-signing.key, creating it (mode 0600) when absent. Refuses a file that
// group or others may read, or one that is too short.
result<std::string> load_or_create_signing_secret(const std::filesystem::path& data_dir);

}  // namespace qalamor::server::auth
