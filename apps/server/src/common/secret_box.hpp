#pragma once
// Secrets at rest (the JoFotara secret key of a company): sealed with AES-256-GCM under the
// service's data key (DATA/data-sealing.key), bound to what they belong to (the associated
// data, e.g. the company id) so a sealed value copied to another record does not open. The
// sealed text is "v1." followed by base64url of nonce, ciphertext and tag.
#include <optional>
#include <string>
#include <string_view>

#include "shared/result.hpp"

namespace qalamor::server::crypto {

inline constexpr const char* data_key_file = "data-sealing.key";

class secret_box {
 public:
  // `key` is 32 bytes.
  explicit secret_box(std::string key);

  result<std::string> seal(std::string_view plaintext, std::string_view associated) const;
  // Nothing when the text was not sealed by this key for this associated data.
  std::optional<std::string> open(std::string_view sealed, std::string_view associated) const;

 private:
  std::string key_;
};

}  // namespace qalamor::server::crypto
