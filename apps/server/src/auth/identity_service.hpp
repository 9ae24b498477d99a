#pragma once
// The identity service behind /auth/v1: password sign-in, refresh-token rotation, sign-out
// by scope, the user record and its password, one-time sign-in links and sign-up. Calls that
// hash passwords open their own short transactions so that the slow hashing holds no lock;
// the others run on the request's connection.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "auth/attempt_limiter.hpp"
#include "auth/hash_gate.hpp"
#include "auth/token_service.hpp"
#include "auth/user.hpp"
#include "common/server_config.hpp"
#include "db/database.hpp"
#include "db/sessions_repository.hpp"

namespace qalamor::server::auth {

// A failure as the identity client library reads it: status, error_code and message.
struct identity_error {
  int status = 500;
  std::string code;
  std::string message;
  json extra = json::object();
  std::optional<std::int64_t> retry_after;  // seconds, for 429
  std::string note;                         // server log only
};

struct session_grant {
  user_record user;
  issued_access access;
  std::string refresh_token;
};
// The session answer of the token, verify and sign-up calls.
json session_json(const session_grant& grant);

struct client_info {
  std::string ip;
  std::string user_agent;
};

struct signup_outcome {
  user_record user;
  std::optional<session_grant> session;  // when accounts are confirmed at once
};

inline constexpr std::int64_t magic_link_lifetime_ms = 5 * 60 * 1000;

class identity_service {
 public:
  identity_service(db::database& store, const token_service& tokens, attempt_limiter& limiter,
                   const server_config& config, std::function<std::int64_t()> clock, std::string dummy_hash);

  // The account behind an e-mail and password, counting failures per e-mail and address and
  // per address across e-mails (429 with a wait once too many failed).
  result<user_record, identity_error> check_password(std::string_view email, std::string_view password,
                                                     const client_info& client);
  result<session_grant, identity_error> sign_in_with_password(std::string_view email, std::string_view password,
                                                              const client_info& client);
  // Rotates: the presented token is used up and a new one issued in the same session.
  result<session_grant, identity_error> refresh(db::connection& c, std::string_view refresh_token);
  result<void, identity_error> sign_out(db::connection& c, std::string_view user_id, std::string_view session_id,
                                        db::sign_out_scope scope);
  result<user_record, identity_error> user(db::connection& c, std::string_view user_id);
  // PUT /user: password and/or data (merged into user_metadata). A new password ends the
  // user's other sessions, their refresh tokens with them; `session_id`, the caller's, stays.
  result<user_record, identity_error> update_user(std::string_view user_id, std::string_view session_id,
                                                  const json& attributes);
  result<session_grant, identity_error> verify_link(db::connection& c, std::string_view type,
                                                    std::string_view token_hash, const client_info& client);
  result<signup_outcome, identity_error> sign_up(std::string_view email, std::string_view password, const json& data,
                                                 const client_info& client);
  // A one-time sign-in link for the user: the token_hash text (64 lower-case hex digits).
  result<std::string, identity_error> issue_magic_link(db::connection& c, std::string_view user_id);

  // The slots every password hash of this service goes through.
  hash_gate& hashing() { return hash_gate_; }

  // Creates a confirmed account in the given transaction (demo data, later invitations).
  result<user_record, identity_error> create_user(db::connection& c, std::string_view email,
                                                  std::string_view password_hash, const json& metadata, bool confirmed);

 private:
  result<session_grant, identity_error> open_session(db::connection& c, const user_record& user,
                                                     std::string_view method, const client_info& client);

  db::database& store_;
  const token_service& tokens_;
  attempt_limiter& limiter_;
  const server_config& config_;
  std::function<std::int64_t()> clock_;
  std::string dummy_hash_;
  attempt_limiter address_failures_;  // failed sign-ins per address, whatever the e-mail
  attempt_limiter signups_;           // sign-up attempts per address
  hash_gate hash_gate_;
};

// Trimmed and lower-cased, the form e-mails are stored and compared in.
std::string normalize_email(std::string_view email);

}  // namespace qalamor::server::auth
