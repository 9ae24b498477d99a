#pragma once
// minisign public keys and signatures, and their verification (Ed25519; the default form
// signs the BLAKE2b-512 hash of the file, the legacy form signs the file itself).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/result.hpp"

namespace qalamor::update::minisign {

using key_id = std::array<std::uint8_t, 8>;

struct public_key {
  key_id id{};
  std::array<std::uint8_t, 32> key{};
};

enum class algorithm { prehashed, legacy };  // "ED", "Ed"

struct signature {
  algorithm alg = algorithm::prehashed;
  key_id id{};
  std::array<std::uint8_t, 64> sig{};
  std::string trusted_comment;                // the text after "trusted comment: "
  std::array<std::uint8_t, 64> global_sig{};  // over sig || trusted_comment
};

// The id as a 64-bit little-endian number in 16 uppercase hexadecimal digits (minisign's
// own comment line leaves out leading zeros).
std::string key_id_text(const key_id& id);

// The text of a ".pub" file: an "untrusted comment: " line and the key line. Errors have
// code "key".
result<public_key> parse_public_key(std::string_view file_text);
// The text of a ".minisig" file: "untrusted comment: ", the signature line, "trusted
// comment: " and the global signature line. Errors have code "signature".
result<signature> parse_signature(std::string_view file_text);

// Both signatures must hold and the key ids must match. Errors have code "signature" and
// say which check failed.
result<void> verify(const public_key& key, const signature& sig, std::string_view data);

}  // namespace qalamor::update::minisign
