/*
 * Stores sign-in sessions, their refresh tokens and one claim per user through a connection the
 * caller owns. A sign-in takes its start time from next_start, then goes through create before
 * add_refresh_token, whose row is found again only by joining its session. Ending a session only
 * stamps ended_at; its tokens stay as they are, and lookups report that stamp for the caller to
 * judge. Database errors are passed back unchanged, while a missing row is an empty optional.
 */
#include "db/sessions_repository.hpp"

#include <algorithm>

namespace qalamor::server::db {

// Writes ended_at as NULL whatever `s` holds, so a new session starts open.
result<void> sessions_repository::create(const session_record& s) {
  auto r = c_.execute(
      "INSERT INTO auth_sessions (id, user_id, created_at, refreshed_at, ended_at, method, user_agent, ip) "
      "VALUES ($1, $2, $3, NULL, NULL, $4, $5, $6)",
      {s.id, s.user_id, s.created_at, s.method, s.user_agent, s.ip});
  if (!r) return r.error();
  return ok;
}

// Only reads, so the result stays later than the stored starts only if create follows before
// another session of this user is inserted.
result<std::int64_t> sessions_repository::next_start(std::string_view user_id, std::int64_t now) {
  auto latest = c_.query("SELECT MAX(created_at) FROM auth_sessions WHERE user_id = $1", {std::string(user_id)});
  if (!latest) return latest.error();
  // MAX without GROUP BY gives one row even for a user with no sessions, holding NULL.
  if (latest->empty() || is_null(latest->front()[0])) return now;
  // With a latest start of 1000, a `now` of 1000 or 990 gives 1001, and 2000 stays 2000.
  return std::max(now, integer(latest->front()[0]) + 1);
}

result<std::optional<session_state>> sessions_repository::find_with_claim(std::string_view session_id) {
  // The claim is joined by user, not by session, so it may name a different session than the one
  // asked for; the LEFT JOIN keeps sessions whose user has no claim.
  auto found = c_.query(
      "SELECT s.id, s.user_id, s.created_at, s.ended_at, s.method, c.session_id, c.session_created_at, "
      "c.device_id, c.platform, c.device_name, c.claimed_at "
      "FROM auth_sessions s LEFT JOIN session_claims c ON c.user_id = s.user_id WHERE s.id = $1",
      {std::string(session_id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<session_state>{};
  const row& r = found->front();
  session_state st;
  // The user agent and ip are not selected and stay empty here.
  st.session = {text(r[0]), text(r[1]), integer(r[2]), opt_integer(r[3]), text(r[4]), {}, {}};
  if (!is_null(r[5]))
    st.claim = claim_record{text(r[5]), integer(r[6]), text(r[7]), text(r[8]), text(r[9]), integer(r[10])};
  return std::optional<session_state>{std::move(st)};
}

result<std::int64_t> sessions_repository::end(std::string_view user_id, std::string_view session_id,
                                              sign_out_scope scope, std::int64_t now) {
  switch (scope) {
    case sign_out_scope::local:
      // Matching only open sessions keeps the first end time and leaves sessions already ended out
      // of the count, so a repeated call returns 0.
      return c_.execute("UPDATE auth_sessions SET ended_at = $3 WHERE user_id = $1 AND id = $2 AND ended_at IS NULL",
                        {std::string(user_id), std::string(session_id), now});
    case sign_out_scope::others:
      return c_.execute("UPDATE auth_sessions SET ended_at = $3 WHERE user_id = $1 AND id <> $2 AND ended_at IS NULL",
                        {std::string(user_id), std::string(session_id), now});
    case sign_out_scope::global: break;
  }
  // Global scope ignores `session_id`.
  return c_.execute("UPDATE auth_sessions SET ended_at = $2 WHERE user_id = $1 AND ended_at IS NULL",
                    {std::string(user_id), now});
}

result<void> sessions_repository::add_refresh_token(std::string_view digest, std::string_view session_id,
                                                    std::int64_t now) {
  auto r = c_.execute("INSERT INTO refresh_tokens (token_digest, session_id, created_at) VALUES ($1, $2, $3)",
                      {std::string(digest), std::string(session_id), now});
  if (!r) return r.error();
  return ok;
}

result<std::optional<refresh_token_record>> sessions_repository::find_refresh_token(std::string_view digest) {
  auto found = c_.query(
      "SELECT t.session_id, s.user_id, t.created_at, t.used_at, s.ended_at "
      "FROM refresh_tokens t JOIN auth_sessions s ON s.id = t.session_id WHERE t.token_digest = $1",
      {std::string(digest)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<refresh_token_record>{};
  const row& r = found->front();
  return std::optional<refresh_token_record>{
      refresh_token_record{text(r[0]), text(r[1]), integer(r[2]), opt_integer(r[3]), opt_integer(r[4])}};
}

result<bool> sessions_repository::use_refresh_token(std::string_view digest, std::int64_t now) {
  // Test and mark are one statement, so of two requests with the same token one changes a row and
  // the other gets 0, hence false. An unknown digest gives false too.
  auto r = c_.execute("UPDATE refresh_tokens SET used_at = $2 WHERE token_digest = $1 AND used_at IS NULL",
                      {std::string(digest), now});
  if (!r) return r.error();
  return *r == 1;
}

// Succeeds even when no session has this id.
result<void> sessions_repository::touch(std::string_view session_id, std::int64_t now) {
  auto r = c_.execute("UPDATE auth_sessions SET refreshed_at = $2 WHERE id = $1", {std::string(session_id), now});
  if (!r) return r.error();
  return ok;
}

result<void> sessions_repository::claim(std::string_view user_id, const claim_record& k) {
  // A user's new claim overwrites every field of the previous one.
  auto r = c_.execute(
      "INSERT INTO session_claims (user_id, session_id, session_created_at, device_id, platform, device_name, "
      "claimed_at) VALUES ($1, $2, $3, $4, $5, $6, $7) "
      "ON CONFLICT (user_id) DO UPDATE SET session_id = excluded.session_id, "
      "session_created_at = excluded.session_created_at, device_id = excluded.device_id, "
      "platform = excluded.platform, device_name = excluded.device_name, claimed_at = excluded.claimed_at",
      {std::string(user_id), k.session_id, k.session_created_at, k.device_id, k.platform, k.device_name, k.claimed_at});
  if (!r) return r.error();
  return ok;
}

}  // namespace qalamor::server::db
