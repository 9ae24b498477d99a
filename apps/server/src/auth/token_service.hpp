#pragma once
// Access tokens (short-lived HS256 tokens carrying the user and the sign-in session) and
// refresh token values (random, stored only as digests).
#include <cstdint>
#include <string>
#include <string_view>

#include "auth/user.hpp"
#include "shared/result.hpp"

namespace qalamor::server::auth {

struct access_claims {
  std::string user_id;
  std::string session_id;
  std::string email;
  std::int64_t expires_at = 0;  // seconds since the epoch
};

struct issued_access {
  std::string token;
  std::int64_t expires_in = 0;  // seconds
  std::int64_t expires_at = 0;  // seconds since the epoch
};

class token_service {
 public:
  token_service(std::string secret, std::string issuer, std::int64_t lifetime_seconds);

  issued_access issue(const user_record& user, std::string_view session_id, std::string_view method,
                      std::int64_t now_ms) const;
  // "token_invalid" or "token_expired" on failure.
  result<access_claims> check(std::string_view token, std::int64_t now_ms) const;

  std::int64_t lifetime_seconds() const { return lifetime_; }

 private:
  std::string secret_;
  std::string issuer_;
  std::int64_t lifetime_;
};

// A new refresh token value and the digest under which it is stored.
struct refresh_value {
  std::string token;
  std::string digest;
};
result<refresh_value> new_refresh_token();
std::string token_digest(std::string_view token);

}  // namespace qalamor::server::auth
