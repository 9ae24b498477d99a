/*
 * Reads minisign key and signature files and verifies data against them with OpenSSL. Parsing
 * splits the text into an exact number of lines, decodes the base64 ones, checks their lengths and
 * only then copies the bytes into fixed arrays. Verification runs two Ed25519 checks with the same
 * key: first the data or its hash, then the first signature joined with the trusted comment. The
 * comment may be relied on only after both have passed.
 */
#include "update/minisign.hpp"

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <vector>

#include "update/base64.hpp"

namespace qalamor::update::minisign {
namespace {

constexpr std::string_view untrusted_prefix = "untrusted comment: ";
constexpr std::string_view trusted_prefix = "trusted comment: ";
// minisign keeps comments under 1 KiB; anything far longer is not one of its files.
constexpr std::size_t max_file_bytes = 4096;

// Lines split on "\n", a "\r" before it dropped; one final newline is allowed.
std::optional<std::vector<std::string_view>> lines_of(std::string_view text, std::size_t count) {
  // The returned views point into the caller's text, which must outlive them.
  if (text.size() > max_file_bytes) return std::nullopt;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::vector<std::string_view> lines;
  for (;;) {
    auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // The count must be exact. A second final newline leaves an empty last line and so fails here,
  // as does empty text, which counts as one line.
  if (lines.size() != count) return std::nullopt;
  return lines;
}

// substr stops at the end of a short s, so a text shorter than the prefix compares unequal.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Reads N bytes without a length check; callers must test the size of the decoded text first.
template <std::size_t N>
void copy_to(std::array<std::uint8_t, N>& out, std::string_view bytes) {
  for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<std::uint8_t>(bytes[i]);
}

struct pkey_free {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct md_ctx_free {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

bool ed25519_verify(const std::array<std::uint8_t, 32>& key, const std::array<std::uint8_t, 64>& sig,
                    std::string_view message) {
  std::unique_ptr<EVP_PKEY, pkey_free> pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
  std::unique_ptr<EVP_MD_CTX, md_ctx_free> ctx(EVP_MD_CTX_new());
  if (!pkey || !ctx) return false;
  // Ed25519 does its own hashing, so OpenSSL wants no digest named here and the whole message in
  // one call.
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
  // Only 1 means a valid signature. Other results cover both a mismatch and an error, and a
  // negative one would count as true in a plain test.
  return EVP_DigestVerify(ctx.get(), sig.data(), sig.size(), reinterpret_cast<const unsigned char*>(message.data()),
                          message.size()) == 1;
}

std::optional<std::string> blake2b_512(std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), out, &length, EVP_blake2b512(), nullptr) != 1 || length != 64) {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(out), length);
}

}  // namespace

// The last byte is printed first: an id stored as 01 02 03 04 05 06 07 08 gives
// "0807060504030201".
std::string key_id_text(const key_id& id) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  // minisign prints the id as a little-endian 64-bit number.
  for (auto it = id.rbegin(); it != id.rend(); ++it) {
    out += digits[*it >> 4];
    out += digits[*it & 15];
  }
  return out;
}

result<public_key> parse_public_key(std::string_view file_text) {
  auto lines = lines_of(file_text, 2);
  if (!lines || !starts_with((*lines)[0], untrusted_prefix)) {
    return error{"key", "not a minisign public key file (an untrusted comment line, then the key)"};
  }
  auto bytes = base64_decode((*lines)[1]);
  // 42 is 2 bytes of algorithm, 8 of key id and 32 of key, cut at offsets 0, 2 and 10 below.
  if (!bytes || bytes->size() != 42) return error{"key", "the key line is not 42 bytes of base64"};
  if (bytes->substr(0, 2) != "Ed") return error{"key", "not an Ed25519 key"};
  public_key key;
  copy_to(key.id, std::string_view(*bytes).substr(2, 8));
  copy_to(key.key, std::string_view(*bytes).substr(10, 32));
  return key;
}

result<signature> parse_signature(std::string_view file_text) {
  auto lines = lines_of(file_text, 4);
  if (!lines || !starts_with((*lines)[0], untrusted_prefix) || !starts_with((*lines)[2], trusted_prefix)) {
    return error{"signature", "not a minisign signature file"};
  }
  auto main = base64_decode((*lines)[1]);
  // 74 is 2 bytes of algorithm, 8 of key id and 64 of signature.
  if (!main || main->size() != 74) return error{"signature", "the signature line is not 74 bytes of base64"};
  signature sig;
  auto alg = main->substr(0, 2);
  // Case alone tells the two forms apart, and it decides whether verify hashes the data first.
  if (alg == "ED") {
    sig.alg = algorithm::prehashed;
  } else if (alg == "Ed") {
    sig.alg = algorithm::legacy;
  } else {
    return error{"signature", "unknown signature algorithm"};
  }
  copy_to(sig.id, std::string_view(*main).substr(2, 8));
  copy_to(sig.sig, std::string_view(*main).substr(10, 64));
  // Kept without trimming, because the global signature covers these exact bytes; one dropped
  // space would make verify fail.
  sig.trusted_comment = std::string((*lines)[2].substr(trusted_prefix.size()));
  auto global = base64_decode((*lines)[3]);
  if (!global || global->size() != 64) return error{"signature", "the comment signature is not 64 bytes of base64"};
  copy_to(sig.global_sig, *global);
  return sig;
}

result<void> verify(const public_key& key, const signature& sig, std::string_view data) {
  // Gives a clearer error for the wrong key. A matching id proves nothing by itself; the
  // signatures below do.
  if (sig.id != key.id) {
    return error{"signature", "made with key " + key_id_text(sig.id) + ", not " + key_id_text(key.id)};
  }
  bool valid = false;
  if (sig.alg == algorithm::prehashed) {
    auto hash = blake2b_512(data);
    if (!hash) return error{"signature", "BLAKE2b-512 is not available"};
    valid = ed25519_verify(key.key, sig.sig, *hash);
  } else {
    valid = ed25519_verify(key.key, sig.sig, data);
  }
  if (!valid) return error{"signature", "the file does not match its signature"};
  // The signed message is the 64 raw signature bytes followed by the comment, which ties the
  // comment to this one file: it cannot be moved to another file's signature.
  std::string signed_comment(reinterpret_cast<const char*>(sig.sig.data()), sig.sig.size());
  signed_comment += sig.trusted_comment;
  if (!ed25519_verify(key.key, sig.global_sig, signed_comment)) {
    return error{"signature", "the trusted comment does not match its signature"};
  }
  return ok;
}

}  // namespace qalamor::update::minisign
