/*
 * Stores and looks up user records over a connection held by reference, which must outlive the
 * repository. A lookup tells an absent user (empty optional) apart from a failed query (error).
 */
#pragma once
#include <optional>
#include <string_view>

#include "auth/user.hpp"
#include "db/database.hpp"

namespace qalamor::server::db {

class users_repository {
 public:
  explicit users_repository(connection& c) : c_(c) {}

  result<std::optional<auth::user_record>> find_by_email(std::string_view email);
  result<std::optional<auth::user_record>> find_by_id(std::string_view id);
  // Fails with db::conflict when the e-mail is taken.
  result<void> insert(const auth::user_record& user);
  // Stores the hash exactly as given; the caller computes it.
  result<void> set_password(std::string_view id, std::string_view password_hash, std::int64_t now);
  result<void> set_metadata(std::string_view id, const json& metadata, std::int64_t now);
  result<void> mark_signed_in(std::string_view id, std::int64_t now);
  result<void> confirm_email(std::string_view id, std::int64_t now);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
