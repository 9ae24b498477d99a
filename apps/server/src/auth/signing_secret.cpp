/*
 * Loads the token-signing secret, or creates it, through the shared key-file helper.
 */
#include "auth/signing_secret.hpp"

#include "common/key_file.hpp"

namespace qalamor::server::auth {

result<std::string> load_or_create_signing_secret(const std::filesystem::path& data_dir) {
  return load_or_create_key_file(data_dir, signing_secret_file, 64, 32);
}

}  // namespace qalamor::server::auth
