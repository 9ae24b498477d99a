/*
 * Seals and opens short secrets with OpenSSL's AES-256-GCM. Both directions share one layout: a
 * 12-byte nonce, the ciphertext, then a 16-byte tag, encoded as base64url after a version prefix.
 * seal reports why it failed, whereas open answers nothing for each kind of failure, so a caller
 * cannot tell a wrong key from damaged text.
 */
#include "common/secret_box.hpp"

#include <openssl/evp.h>

#include <memory>

#include "common/crypto.hpp"

namespace qalamor::server::crypto {
namespace {

constexpr std::size_t nonce_size = 12;
constexpr std::size_t tag_size = 16;
constexpr std::string_view prefix = "v1.";

using cipher_ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

secret_box::secret_box(std::string key) : key_(std::move(key)) {}

result<std::string> secret_box::seal(std::string_view plaintext, std::string_view associated) const {
  if (key_.size() != 32) return error{"seal", "the data key is not 32 bytes"};
  // GCM must not use a nonce twice under one key, so each call draws a new one and stores it in
  // front of the ciphertext.
  auto nonce = random_bytes(nonce_size);
  if (!nonce) return nonce.error();
  cipher_ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::string out = *nonce;
  // GCM ciphertext is as long as the plaintext: 5 bytes give 12 + 5 + 16 = 33, which is 44
  // characters of base64url and 47 with the prefix.
  out.resize(nonce_size + plaintext.size() + tag_size);
  int len = 0, total = 0;
  // The order matters: cipher, nonce length, key and nonce, associated data (a null output marks
  // it as authenticated only), then the plaintext.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonce_size, nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(std::string_view(key_)), bytes(std::string_view(*nonce))) !=
          1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(associated), static_cast<int>(associated.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), bytes(out) + nonce_size, &len, bytes(plaintext),
                        static_cast<int>(plaintext.size())) != 1)
    return error{"seal", "encryption failed"};
  total = len;
  if (EVP_EncryptFinal_ex(ctx.get(), bytes(out) + nonce_size + total, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tag_size, bytes(out) + nonce_size + plaintext.size()) != 1)
    return error{"seal", "encryption failed"};
  return std::string(prefix) + base64url_encode(out);
}

std::optional<std::string> secret_box::open(std::string_view sealed, std::string_view associated) const {
  if (key_.size() != 32 || sealed.substr(0, prefix.size()) != prefix) return std::nullopt;
  auto raw = base64url_decode(sealed.substr(prefix.size()));
  // Shorter input cannot hold a nonce and a tag, and the subtraction below would wrap round.
  // Exactly 28 bytes is a sealed empty string.
  if (!raw || raw->size() < nonce_size + tag_size) return std::nullopt;
  const std::size_t body = raw->size() - nonce_size - tag_size;
  std::string out(body, '\0');
  cipher_ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int len = 0;
  std::string tag = raw->substr(nonce_size + body);
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonce_size, nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(std::string_view(key_)), bytes(std::string_view(*raw))) !=
          1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(associated), static_cast<int>(associated.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), bytes(out), &len, bytes(std::string_view(*raw)) + nonce_size,
                        static_cast<int>(body)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tag_size, tag.data()) != 1)
    return std::nullopt;
  int last = 0;
  // The tag is compared only here, so until this succeeds `out` holds unverified text and must not
  // be returned.
  if (EVP_DecryptFinal_ex(ctx.get(), bytes(out) + len, &last) != 1) return std::nullopt;
  return out;
}

}  // namespace qalamor::server::crypto
