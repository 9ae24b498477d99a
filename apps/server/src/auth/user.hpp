#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/json.hpp"

namespace qalamor::server::auth {

struct user_record {
  std::string id;
  std::string email;               // trimmed, lower case
  std::string password_hash;       // see password_hash.hpp
  json metadata = json::object();  // user_metadata: full_name, phone, email_verified, ...
  std::optional<std::int64_t> email_confirmed_at;
  std::optional<std::int64_t> last_sign_in_at;
  std::int64_t created_at = 0;
  std::int64_t updated_at = 0;
};

// The user object of the identity service's answers.
json user_json(const user_record& user);

}  // namespace qalamor::server::auth
