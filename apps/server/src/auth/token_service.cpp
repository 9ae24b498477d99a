/*
 * Signs and verifies HS256 access tokens and makes the random refresh values. issue() and check()
 * share the secret and issuer set at construction, so a token passes check() only on an instance
 * holding the same two. Callers give times in milliseconds, while the claims hold whole seconds.
 */
#include "auth/token_service.hpp"

#include "auth/jwt.hpp"
#include "common/crypto.hpp"

namespace qalamor::server::auth {

token_service::token_service(std::string secret, std::string issuer, std::int64_t lifetime_seconds)
    : secret_(std::move(secret)), issuer_(std::move(issuer)), lifetime_(lifetime_seconds) {}

issued_access token_service::issue(const user_record& user, std::string_view session_id, std::string_view method,
                                   std::int64_t now_ms) const {
  // Integer division drops the milliseconds: now_ms 12999 gives iat 12, and with a lifetime of
  // 3600 exp becomes 3612.
  const std::int64_t iat = now_ms / 1000;
  const std::int64_t exp = iat + lifetime_;
  json payload{{"iss", issuer_},
               {"sub", user.id},
               {"aud", "authenticated"},
               {"exp", exp},
               {"iat", iat},
               {"email", user.email},
               {"phone", ""},
               {"app_metadata", {{"provider", "email"}, {"providers", json::array({"email"})}}},
               {"user_metadata", user.metadata.is_object() ? user.metadata : json::object()},
               {"role", "authenticated"},
               {"aal", "aal1"},
               {"amr", json::array({{{"method", method}, {"timestamp", iat}}})},
               {"session_id", session_id},
               {"is_anonymous", false}};
  return {sign_hs256(payload, secret_), lifetime_, exp};
}

result<access_claims> token_service::check(std::string_view token, std::int64_t now_ms) const {
  auto payload = verify_hs256(token, secret_);
  if (!payload) return error{"token_invalid", payload.error().detail};
  const json& p = *payload;
  // A missing claim and one that is not a string both come back empty, so a wrong type ends in the
  // refusal below instead of a json exception.
  const auto text = [&](const char* key) -> std::string {
    const auto it = p.find(key);
    return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const auto exp = p.find("exp");
  access_claims claims{text("sub"), text("session_id"), text("email"), 0};
  if (exp == p.end() || !exp->is_number_integer() || claims.user_id.empty() || claims.session_id.empty() ||
      text("iss") != issuer_ || text("aud") != "authenticated")
    return error{"token_invalid", "claims"};
  claims.expires_at = exp->get<std::int64_t>();
  // The expiry second itself is already too late: with expires_at 3612, now_ms 3611999 passes and
  // 3612000 is refused.
  if (claims.expires_at * 1000 <= now_ms) return error{"token_expired", "expired"};
  return claims;
}

result<refresh_value> new_refresh_token() {
  auto bytes = crypto::random_bytes(32);
  if (!bytes) return bytes.error();
  std::string token = crypto::base64url_encode(*bytes);
  // The digest covers the encoded text, not the 32 raw bytes, so a later lookup has to hash the
  // token as the client sends it.
  std::string digest = token_digest(token);
  return refresh_value{std::move(token), std::move(digest)};
}

std::string token_digest(std::string_view token) { return crypto::sha256_hex(token); }

}  // namespace qalamor::server::auth
