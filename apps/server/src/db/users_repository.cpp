/*
 * Reads and writes rows of the users table through one connection, passing values as numbered
 * parameters. Both lookups append their own condition to a shared SELECT and send the answer
 * through the same helpers, so the mapping from row to record lives in one place. Writes reduce
 * the affected-row count to plain success or an error.
 */
#include "db/users_repository.hpp"

namespace qalamor::server::db {
namespace {

// to_user reads the cells by index, so a column added or moved here must move there too. The
// trailing space lets a WHERE be appended directly.
constexpr const char* columns =
    "SELECT id, email, password_hash, user_metadata, email_confirmed_at, last_sign_in_at, created_at, updated_at "
    "FROM users ";

auth::user_record to_user(const row& r) {
  auth::user_record u;
  u.id = text(r[0]);
  u.email = text(r[1]);
  u.password_hash = text(r[2]);
  u.metadata = parse_json(text(r[3]));
  // Metadata that is not an object becomes {}, so readers can look up keys without checking the
  // type first.
  if (!u.metadata.is_object()) u.metadata = json::object();
  u.email_confirmed_at = opt_integer(r[4]);
  u.last_sign_in_at = opt_integer(r[5]);
  u.created_at = integer(r[6]);
  u.updated_at = integer(r[7]);
  return u;
}

// A database error is passed on, while no matching row is a success holding an empty optional.
result<std::optional<auth::user_record>> first(result<rows> found) {
  if (!found) return found.error();
  if (found->empty()) return std::optional<auth::user_record>{};
  return std::optional<auth::user_record>{to_user(found->front())};
}

// The count is dropped, so an UPDATE that matches no row also returns ok.
result<void> changed(result<std::int64_t> r) {
  if (!r) return r.error();
  return ok;
}

}  // namespace

result<std::optional<auth::user_record>> users_repository::find_by_email(std::string_view email) {
  return first(c_.query(std::string(columns) + "WHERE email = $1", {std::string(email)}));
}

result<std::optional<auth::user_record>> users_repository::find_by_id(std::string_view id) {
  return first(c_.query(std::string(columns) + "WHERE id = $1", {std::string(id)}));
}

result<void> users_repository::insert(const auth::user_record& u) {
  return changed(c_.execute(
      "INSERT INTO users (id, email, password_hash, user_metadata, email_confirmed_at, last_sign_in_at, created_at, "
      "updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
      {u.id, u.email, u.password_hash, dump(u.metadata), optional_int(u.email_confirmed_at),
       optional_int(u.last_sign_in_at), u.created_at, u.updated_at}));
}

result<void> users_repository::set_password(std::string_view id, std::string_view hash, std::int64_t now) {
  return changed(c_.execute("UPDATE users SET password_hash = $2, updated_at = $3 WHERE id = $1",
                            {std::string(id), std::string(hash), now}));
}

result<void> users_repository::set_metadata(std::string_view id, const json& metadata, std::int64_t now) {
  return changed(c_.execute("UPDATE users SET user_metadata = $2, updated_at = $3 WHERE id = $1",
                            {std::string(id), dump(metadata), now}));
}

// A sign-in leaves updated_at as it was.
result<void> users_repository::mark_signed_in(std::string_view id, std::int64_t now) {
  return changed(c_.execute("UPDATE users SET last_sign_in_at = $2 WHERE id = $1", {std::string(id), now}));
}

// The IS NULL condition keeps the first confirmation time: a second call changes nothing and still
// returns ok.
result<void> users_repository::confirm_email(std::string_view id, std::int64_t now) {
  return changed(c_.execute(
      "UPDATE users SET email_confirmed_at = $2, updated_at = $2 WHERE id = $1 AND email_confirmed_at IS NULL",
      {std::string(id), now}));
}

}  // namespace qalamor::server::db
