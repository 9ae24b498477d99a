#pragma once
// The primitives the identity service and the stores need, on OpenSSL. Byte strings are
// std::string.
#include <optional>
#include <string>
#include <string_view>

#include "shared/result.hpp"

namespace qalamor::server::crypto {

// Bytes from the cryptographic random source; fails rather than returning weak bytes.
result<std::string> random_bytes(std::size_t count);
// A random version-4 UUID in lower case.
result<std::string> random_uuid();

std::string sha256(std::string_view data);                             // 32 raw bytes
std::string sha256_hex(std::string_view data);                         // 64 lower-case hexadecimal digits
std::string hmac_sha256(std::string_view key, std::string_view data);  // 32 raw bytes
std::string to_hex(std::string_view bytes);

std::string base64url_encode(std::string_view bytes);  // no padding
std::optional<std::string> base64url_decode(std::string_view text);
std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);

// Compares in time that depends only on the lengths.
bool equal_constant_time(std::string_view a, std::string_view b);

}  // namespace qalamor::server::crypto
