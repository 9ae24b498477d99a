#pragma once
// The few primitives the device services need, on OpenSSL: the system's random source,
// SHA-256 and AES-256-GCM. Byte strings are std::string.
#include <string>
#include <string_view>

#include "shared/result.hpp"

namespace qalamor::crypto {

inline constexpr std::size_t gcm_key_bytes = 32;
inline constexpr std::size_t gcm_nonce_bytes = 12;
inline constexpr std::size_t gcm_tag_bytes = 16;

// Bytes from the cryptographic random source; fails rather than returning weak bytes.
result<std::string> random_bytes(std::size_t count);

std::string sha256_hex(std::string_view data);  // 64 lowercase hexadecimal digits
std::string to_hex(std::string_view bytes);     // lowercase

// ciphertext || tag (16 bytes) of `plain` under key/nonce with associated data `aad`.
result<std::string> aes_gcm_seal(std::string_view key, std::string_view nonce, std::string_view aad,
                                 std::string_view plain);
// nullopt-like failure (code "auth") when the tag does not verify; OpenSSL checks the tag in
// constant time.
result<std::string> aes_gcm_open(std::string_view key, std::string_view nonce, std::string_view aad,
                                 std::string_view sealed);

}  // namespace qalamor::crypto
