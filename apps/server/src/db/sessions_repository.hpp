#pragma once
// Sign-in sessions, their rotating refresh tokens and each user's claimed session.
#include <optional>
#include <string>
#include <string_view>

#include "db/database.hpp"

namespace qalamor::server::db {

struct session_record {
  std::string id;
  std::string user_id;
  std::int64_t created_at = 0;
  std::optional<std::int64_t> ended_at;
  std::string method;  // "password", "magiclink", "signup"
  std::string user_agent;
  std::string ip;
};

// The session a user last claimed on a device.
struct claim_record {
  std::string session_id;
  std::int64_t session_created_at = 0;
  std::string device_id;
  std::string platform;
  std::string device_name;
  std::int64_t claimed_at = 0;
};

struct session_state {
  session_record session;
  std::optional<claim_record> claim;
};

struct refresh_token_record {
  std::string session_id;
  std::string user_id;
  std::int64_t created_at = 0;
  std::optional<std::int64_t> used_at;
  std::optional<std::int64_t> session_ended_at;
};

enum class sign_out_scope { local, others, global };

class sessions_repository {
 public:
  explicit sessions_repository(connection& c) : c_(c) {}

  result<void> create(const session_record& s);
  // A start time for the user's next session: `now`, or just after the user's latest session
  // when that began in the same millisecond, so that "newer" is always decidable.
  result<std::int64_t> next_start(std::string_view user_id, std::int64_t now);
  // The session with the user's claim, for the check made on every request.
  result<std::optional<session_state>> find_with_claim(std::string_view session_id);
  // Ends sessions of `user_id` relative to `session_id`; returns how many ended.
  result<std::int64_t> end(std::string_view user_id, std::string_view session_id, sign_out_scope scope,
                           std::int64_t now);

  result<void> add_refresh_token(std::string_view digest, std::string_view session_id, std::int64_t now);
  result<std::optional<refresh_token_record>> find_refresh_token(std::string_view digest);
  // Marks the token used; false when another request used it first.
  result<bool> use_refresh_token(std::string_view digest, std::int64_t now);
  result<void> touch(std::string_view session_id, std::int64_t now);

  result<void> claim(std::string_view user_id, const claim_record& claim);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
