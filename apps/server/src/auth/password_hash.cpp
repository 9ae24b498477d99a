/*
 * Derives a key from password and random salt with OpenSSL's scrypt, and writes cost, salt and key
 * into one text. Checking parses that text, repeats the derivation with the stored salt and cost,
 * and compares the keys. Both directions share the cost limits and the derivation.
 */
#include "auth/password_hash.hpp"

#include <openssl/evp.h>

#include <charconv>
#include <cstdint>

#include "common/crypto.hpp"

namespace qalamor::server::auth {
namespace {

constexpr std::size_t salt_bytes = 16;
constexpr std::size_t key_bytes = 32;

// Applied to configured and stored costs alike, before the shift and the memory limit in derive
// depend on them. At the top, log_n 20 and r 32, scrypt needs about 4 GiB.
bool cost_in_range(const scrypt_cost& c) {
  return c.log_n >= 10 && c.log_n <= 20 && c.r >= 1 && c.r <= 32 && c.p >= 1 && c.p <= 16;
}

result<std::string> derive(std::string_view password, std::string_view salt, const scrypt_cost& c) {
  // For ln=15, r=8, p=1, n is 32768 and maxmem is 1024 * 32771 + 1048576 = 34'606'080 bytes.
  const std::uint64_t n = std::uint64_t{1} << c.log_n;
  // scrypt needs 128 * r * N bytes (plus a little per p); allow that and some slack.
  const std::uint64_t maxmem =
      128ull * static_cast<std::uint64_t>(c.r) * (n + static_cast<std::uint64_t>(c.p) + 2) + (1u << 20);
  std::string key(key_bytes, '\0');
  if (EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char*>(salt.data()), salt.size(),
                     n, static_cast<std::uint64_t>(c.r), static_cast<std::uint64_t>(c.p), maxmem,
                     reinterpret_cast<unsigned char*>(key.data()), key.size()) != 1)
    return error{"scrypt", "key derivation failed"};
  return key;
}

// The number must fill the rest of the text: "r=8" gives 8, while "r=", "r=8x" and a value too big
// for int fail.
bool read_int(std::string_view text, std::string_view prefix, int& out) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

}  // namespace

result<std::string> hash_password(std::string_view password, const scrypt_cost& cost) {
  if (!cost_in_range(cost)) return error{"scrypt", "cost out of range"};
  auto salt = crypto::random_bytes(salt_bytes);
  if (!salt) return salt.error();
  auto key = derive(password, *salt, cost);
  if (!key) return key.error();
  return "$scrypt$ln=" + std::to_string(cost.log_n) + ",r=" + std::to_string(cost.r) + ",p=" + std::to_string(cost.p) +
         "$" + crypto::base64_encode(*salt) + "$" + crypto::base64_encode(*key);
}

bool verify_password(std::string_view password, std::string_view stored) {
  constexpr std::string_view tag = "$scrypt$";
  if (stored.substr(0, tag.size()) != tag) return false;
  stored.remove_prefix(tag.size());
  const auto d1 = stored.find('$');
  if (d1 == std::string_view::npos) return false;
  const auto d2 = stored.find('$', d1 + 1);
  if (d2 == std::string_view::npos) return false;
  const std::string_view params = stored.substr(0, d1);
  const auto salt = crypto::base64_decode(stored.substr(d1 + 1, d2 - d1 - 1));
  const auto key = crypto::base64_decode(stored.substr(d2 + 1));
  // The key length is fixed, so a truncated key is refused before any slow work.
  if (!salt || !key || salt->empty() || key->size() != key_bytes) return false;

  scrypt_cost cost;
  const auto c1 = params.find(',');
  const auto c2 = c1 == std::string_view::npos ? c1 : params.find(',', c1 + 1);
  if (c2 == std::string_view::npos) return false;
  if (!read_int(params.substr(0, c1), "ln=", cost.log_n) ||
      !read_int(params.substr(c1 + 1, c2 - c1 - 1), "r=", cost.r) || !read_int(params.substr(c2 + 1), "p=", cost.p) ||
      !cost_in_range(cost))
    return false;
  auto derived = derive(password, *salt, cost);
  // A failed derivation counts as no match.
  return derived && crypto::equal_constant_time(*derived, *key);
}

}  // namespace qalamor::server::auth
