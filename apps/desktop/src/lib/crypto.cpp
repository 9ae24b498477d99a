/*
 * Wraps OpenSSL's random source, hash and AES-256-GCM behind std::string and result. aes_gcm_seal
 * and aes_gcm_open mirror each other: the first appends the tag to the ciphertext, the second cuts
 * the last 16 bytes off again and has them checked. Wrong key or nonce sizes and failing library
 * steps give the code "crypto", while sealed data that is too short or does not verify gives
 * "auth", so callers can tell the two apart.
 */
#include "lib/crypto.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace qalamor::crypto {
namespace {

using cipher_ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

error failed(const char* step) { return {"crypto", step}; }

bool sizes_ok(std::string_view key, std::string_view nonce) {
  return key.size() == gcm_key_bytes && nonce.size() == gcm_nonce_bytes;
}

}  // namespace

result<std::string> random_bytes(std::size_t count) {
  std::string out(count, '\0');
  if (count && RAND_bytes(bytes(out), static_cast<int>(count)) != 1) return failed("random source failed");
  return out;
}

std::string to_hex(std::string_view data) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(data.size() * 2);
  // Reading each byte as unsigned keeps the index from going negative: 0xAF splits into 10 and 15
  // and gives "af".
  for (unsigned char c : data) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::string sha256_hex(std::string_view data) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(bytes(data), data.size(), digest);
  return to_hex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

// A nonce must not be used twice under one key, or GCM loses its guarantees. Nothing here can
// notice a repeat, so that duty is the caller's.
result<std::string> aes_gcm_seal(std::string_view key, std::string_view nonce, std::string_view aad,
                                 std::string_view plain) {
  if (!sizes_ok(key, nonce)) return failed("bad key or nonce size");
  cipher_ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return failed("no cipher context");
  int len = 0;
  std::string out(plain.size() + gcm_tag_bytes, '\0');
  // The order matters: choose the cipher, set the nonce length, load key and nonce, then feed the
  // associated data. The null output marks that data as authenticated but not encrypted.
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(aad), static_cast<int>(aad.size())) != 1) {
    return failed("encrypt init");
  }
  int written = 0;
  if (!plain.empty() &&
      EVP_EncryptUpdate(ctx.get(), bytes(out), &written, bytes(plain), static_cast<int>(plain.size())) != 1) {
    return failed("encrypt");
  }
  if (EVP_EncryptFinal_ex(ctx.get(), bytes(out) + written, &len) != 1) return failed("encrypt final");
  written += len;
  // The tag exists only after the final step. It lands right behind the ciphertext, which in GCM
  // is as long as the plain text: 5 bytes in give 21 out.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(gcm_tag_bytes), bytes(out) + written) !=
      1) {
    return failed("tag");
  }
  out.resize(static_cast<std::size_t>(written) + gcm_tag_bytes);
  return out;
}

result<std::string> aes_gcm_open(std::string_view key, std::string_view nonce, std::string_view aad,
                                 std::string_view sealed) {
  if (!sizes_ok(key, nonce)) return failed("bad key or nonce size");
  // Exactly 16 bytes is a valid length: it is an empty text's seal, and its tag is still checked.
  if (sealed.size() < gcm_tag_bytes) return error{"auth", "too short"};
  std::string_view cipher = sealed.substr(0, sealed.size() - gcm_tag_bytes);
  std::string tag(sealed.substr(cipher.size()));
  cipher_ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return failed("no cipher context");
  int len = 0;
  std::string out(cipher.size(), '\0');
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(aad), static_cast<int>(aad.size())) != 1) {
    return failed("decrypt init");
  }
  int written = 0;
  if (!cipher.empty() &&
      EVP_DecryptUpdate(ctx.get(), bytes(out), &written, bytes(cipher), static_cast<int>(cipher.size())) != 1) {
    return failed("decrypt");
  }
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(gcm_tag_bytes), bytes(tag)) != 1) {
    return failed("tag");
  }
  // This call compares the tag, which must have been set before it. Until it succeeds, out holds
  // unverified bytes, and a mismatch drops them instead of returning them.
  if (EVP_DecryptFinal_ex(ctx.get(), bytes(out) + written, &len) != 1) return error{"auth", "tag mismatch"};
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(len));
  return out;
}

}  // namespace qalamor::crypto
