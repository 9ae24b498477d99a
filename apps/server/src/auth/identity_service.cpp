/*
 * Turns e-mail and password, a refresh token or an e-mailed link into a session, and keeps the
 * user records behind them. Password calls read or check first, hash while holding a slot of the
 * shared gate and no transaction, and then write in one short transaction. Password sign-in, link
 * sign-in and auto-confirmed sign-up meet in one session-opening step, which stores the digest of
 * the refresh token and hands the token itself to the client. Methods that take a connection write
 * step by step and leave it to the caller's transaction to undo a partial result when they return
 * an error.
 */
#include "auth/identity_service.hpp"

#include "auth/password_hash.hpp"
#include "auth/password_policy.hpp"
#include "common/crypto.hpp"
#include "common/text.hpp"
#include "db/magic_links_repository.hpp"
#include "db/users_repository.hpp"

namespace qalamor::server::auth {
namespace {

constexpr std::size_t max_metadata_bytes = 16 * 1024;

identity_error storage_failure(const error& e) {
  // A busy store is temporary, so the client gets 503 and a one-second retry hint. In both cases
  // the storage detail goes into the note for the server log, not into the message.
  if (e.code == db::busy) return {503, "unexpected_failure", "Service busy, try again", {}, 1, e.detail};
  return {500, "unexpected_failure", "Unexpected failure", {}, std::nullopt, e.code + ": " + e.detail};
}

identity_error invalid_credentials() { return {400, "invalid_credentials", "Invalid login credentials"}; }

identity_error weak_password(std::vector<std::string> reasons, std::string_view password) {
  // Both messages share one code; the reasons list in extra tells the client which rule failed.
  identity_error e{422, "weak_password",
                   password_too_long(password)
                       ? "Password should be at most " + std::to_string(max_password_length) + " characters"
                       : "Password should be at least 8 characters and contain letters and digits"};
  e.extra["weak_password"] = {{"reasons", reasons}};
  return e;
}

identity_error too_many(std::int64_t wait, std::string message) {
  identity_error e{429, "over_request_rate_limit", std::move(message)};
  e.retry_after = wait;
  return e;
}

// Every hashing slot stayed taken for the whole wait.
identity_error hashing_busy() {
  return {503, "unexpected_failure", "Service busy, try again", {}, 1, "password hashing slots full"};
}

identity_error refresh_not_found() {
  return {400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found"};
}

// Runs one transaction of the store and turns storage failures into identity errors.
template <class F>
result<void, identity_error> in_tx(db::database& store, db::tx_mode mode, F&& body) {
  // The callback can hand back just a way to end the transaction, so the body's own error travels
  // out through this variable.
  std::optional<identity_error> failure;
  auto t = store.transact(mode, [&](db::connection& c) -> result<db::tx_end> {
    result<void, identity_error> r = body(c);
    if (!r) {
      failure = r.error();
      return db::tx_end::rollback;
    }
    // A read has nothing to keep, so it ends in rollback even on success.
    return mode == db::tx_mode::write ? db::tx_end::commit : db::tx_end::rollback;
  });
  // The body's error goes first: it is more specific than whatever the store reports about the
  // transaction. A failed commit arrives through the next check, which is why callers must test
  // the result before using values their body filled in.
  if (failure) return *failure;
  if (!t) return storage_failure(t.error());
  return ok;
}

// Counts bytes; a shorter text comes back whole, as substr clamps the length.
std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

}  // namespace

json session_json(const session_grant& g) {
  return json{{"access_token", g.access.token},    {"token_type", "bearer"},
              {"expires_in", g.access.expires_in}, {"expires_at", g.access.expires_at},
              {"refresh_token", g.refresh_token},  {"user", user_json(g.user)}};
}

std::string normalize_email(std::string_view email) { return text::lower_ascii(text::trim(email)); }

// The store, token service, shared limiter and configuration are held by reference and must
// outlive the service. The settings are in seconds and the limiters work on the millisecond clock,
// hence the factors of 1000. Sign-ups pass their window for the lockout as well, having no
// separate setting for it.
identity_service::identity_service(db::database& store, const token_service& tokens, attempt_limiter& limiter,
                                   const server_config& config, std::function<std::int64_t()> clock,
                                   std::string dummy_hash)
    : store_(store),
      tokens_(tokens),
      limiter_(limiter),
      config_(config),
      clock_(std::move(clock)),
      dummy_hash_(std::move(dummy_hash)),
      address_failures_(config.signin_max_failures_per_address, config.signin_window_seconds * 1000,
                        config.signin_lockout_seconds * 1000),
      signups_(config.signups_per_address, config.signup_window_seconds * 1000, config.signup_window_seconds * 1000),
      hash_gate_(config.password_hash_slots, std::chrono::milliseconds(config.password_hash_wait_ms)) {}

result<user_record, identity_error> identity_service::check_password(std::string_view email_in,
                                                                     std::string_view password,
                                                                     const client_info& client) {
  const std::string email = normalize_email(email_in);
  // Pairing e-mail and address means that failures from one address do not lock the account's
  // owner out elsewhere. Using the normalized e-mail keeps different spellings of it on the same
  // count.
  const std::string key = email + "|" + client.ip;
  const std::int64_t now = clock_();
  auto wait = limiter_.retry_after(key, now);
  // The address-wide count is consulted when the pair is not blocked; it catches one address
  // trying many e-mails.
  if (!wait) wait = address_failures_.retry_after(client.ip, now);
  if (wait) return too_many(*wait, "Too many sign-in attempts, try again later");
  // Counts the failure in both limiters. The clock is read again because waiting for a slot and
  // hashing may have taken a while since the check above.
  const auto failed = [&] {
    limiter_.record_failure(key, clock_());
    address_failures_.record_failure(client.ip, clock_());
    return invalid_credentials();
  };
  // No stored password is this long: refused without hashing.
  if (password_too_long(password)) return failed();
  // The record is copied out so that the read transaction is over before the hashing starts.
  std::optional<user_record> user;
  auto read = in_tx(store_, db::tx_mode::read, [&](db::connection& c) -> result<void, identity_error> {
    auto found = db::users_repository(c).find_by_email(email);
    if (!found) return storage_failure(found.error());
    user = std::move(*found);
    return ok;
  });
  if (!read) return read.error();
  bool matches = false;
  {
    // The block limits how long the slot is held to the hashing itself. A full gate returns
    // without counting a failure, since the password was not judged.
    const auto slot = hash_gate_.enter();
    if (!slot) return hashing_busy();
    // An unknown e-mail costs the same hashing time as a known one.
    matches = verify_password(password, user ? user->password_hash : dummy_hash_);
  }
  // Unknown e-mail and wrong password give the same answer. The user test is needed besides the
  // match, because a password that fits the dummy hash must not sign anybody in.
  if (!user || !matches) return failed();
  // Success forgets the failures of this e-mail and address pair. The address-wide count stays, so
  // signing in to one account does not wipe out failures against others.
  limiter_.clear(key);
  return *user;
}

result<session_grant, identity_error> identity_service::sign_in_with_password(std::string_view email,
                                                                              std::string_view password,
                                                                              const client_info& client) {
  auto user = check_password(email, password, client);
  if (!user) return user.error();
  // Tested after the password, so the unconfirmed state is shown just to someone who knows the
  // password.
  if (!user->email_confirmed_at) return identity_error{400, "email_not_confirmed", "Email not confirmed"};
  std::optional<session_grant> grant;
  // The grant leaves this method after the commit succeeded; a failed write returns the error and
  // drops the tokens.
  auto wrote = in_tx(store_, db::tx_mode::write, [&](db::connection& c) -> result<void, identity_error> {
    auto g = open_session(c, *user, "password", client);
    if (!g) return g.error();
    grant = std::move(*g);
    return ok;
  });
  if (!wrote) return wrote.error();
  return std::move(*grant);
}

// Needs a write transaction of the caller: the session row, its first refresh token and the user's
// sign-in time belong together, and an error halfway relies on the caller's rollback.
result<session_grant, identity_error> identity_service::open_session(db::connection& c, const user_record& user,
                                                                     std::string_view method,
                                                                     const client_info& client) {
  const std::int64_t now = clock_();
  auto id = crypto::random_uuid();
  auto refresh = new_refresh_token();
  if (!id || !refresh) return storage_failure(error{"random", "random source failed"});
  db::sessions_repository sessions(c);
  auto start = sessions.next_start(user.id, now);
  if (!start) return storage_failure(start.error());
  // User agent and address are cut to 300 and 64 bytes, which bounds what a client can make the
  // row hold.
  db::session_record s{
      *id, user.id, *start, std::nullopt, std::string(method), cut(client.user_agent, 300), cut(client.ip, 64)};
  if (auto r = sessions.create(s); !r) return storage_failure(r.error());
  if (auto r = sessions.add_refresh_token(refresh->digest, s.id, now); !r) return storage_failure(r.error());
  if (auto r = db::users_repository(c).mark_signed_in(user.id, now); !r) return storage_failure(r.error());
  // The caller's record predates the update above, so a copy gets the new sign-in time and both
  // the answer and the access token are made from it.
  user_record signed_in = user;
  signed_in.last_sign_in_at = now;
  return session_grant{signed_in, tokens_.issue(signed_in, s.id, method, now), refresh->token};
}

result<session_grant, identity_error> identity_service::refresh(db::connection& c, std::string_view token) {
  if (token.empty()) return identity_error{400, "validation_failed", "refresh_token is required"};
  const std::int64_t now = clock_();
  // Tokens are stored as digests, so the lookup has to digest the presented text the same way.
  const std::string digest = token_digest(token);
  db::sessions_repository sessions(c);
  auto found = sessions.find_refresh_token(digest);
  if (!found) return storage_failure(found.error());
  // An unknown token and one whose session has ended get the same answer.
  if (!*found || (*found)->session_ended_at) return refresh_not_found();
  const auto& t = **found;
  if (t.used_at) return identity_error{400, "refresh_token_already_used", "Invalid Refresh Token: Already Used"};
  // Age is in milliseconds, 86'400'000 to a day: with 7 days the limit is 604'800'000, and a token
  // of exactly that age still passes. It runs from the creation of this token, so each rotation
  // starts a new period.
  if (now - t.created_at > config_.refresh_token_days * 86'400'000) {
    return identity_error{400, "session_expired", "Session expired: the refresh token is too old"};
  }
  // The mark decides, not the earlier look at used_at: a false result means that the token was
  // already taken, and no second successor is issued. If a later step fails, the caller must roll
  // back, or the client is left with a used token and no new one.
  auto used = sessions.use_refresh_token(digest, now);
  if (!used) return storage_failure(used.error());
  if (!*used) return identity_error{400, "refresh_token_already_used", "Invalid Refresh Token: Already Used"};
  auto user = db::users_repository(c).find_by_id(t.user_id);
  if (!user) return storage_failure(user.error());
  if (!*user) return refresh_not_found();
  auto next = new_refresh_token();
  if (!next) return storage_failure(next.error());
  if (auto r = sessions.add_refresh_token(next->digest, t.session_id, now); !r) return storage_failure(r.error());
  if (auto r = sessions.touch(t.session_id, now); !r) return storage_failure(r.error());
  return session_grant{**user, tokens_.issue(**user, t.session_id, "password", now), next->token};
}

result<void, identity_error> identity_service::sign_out(db::connection& c, std::string_view user_id,
                                                        std::string_view session_id, db::sign_out_scope scope) {
  auto ended = db::sessions_repository(c).end(user_id, session_id, scope, clock_());
  if (!ended) return storage_failure(ended.error());
  return ok;
}

// Turns a missing row into a 404 error, so callers such as update_user and verify_link can use the
// record without a further test.
result<user_record, identity_error> identity_service::user(db::connection& c, std::string_view user_id) {
  auto found = db::users_repository(c).find_by_id(user_id);
  if (!found) return storage_failure(found.error());
  if (!*found) return identity_error{404, "user_not_found", "User not found"};
  return std::move(**found);
}

// Works in three stages: read the current record, validate and hash without a transaction, then
// write. All input checks come before the write, so a refused field leaves the others unchanged
// too. A null field counts as absent.
result<user_record, identity_error> identity_service::update_user(std::string_view user_id, std::string_view session_id,
                                                                  const json& attrs) {
  if (!attrs.is_object()) return identity_error{400, "validation_failed", "The body must be a JSON object"};
  std::optional<user_record> current;
  auto read = in_tx(store_, db::tx_mode::read, [&](db::connection& c) -> result<void, identity_error> {
    auto u = user(c, user_id);
    if (!u) return u.error();
    current = std::move(*u);
    return ok;
  });
  if (!read) return read.error();

  // Sending back the current address is accepted, in any letter case, so a client may return the
  // field unchanged.
  if (const auto e = attrs.find("email"); e != attrs.end() && !e->is_null()) {
    if (!e->is_string() || normalize_email(e->get_ref<const std::string&>()) != current->email)
      return identity_error{422, "email_change_not_supported", "Changing the e-mail address is not supported"};
  }
  std::optional<json> metadata;
  if (const auto d = attrs.find("data"); d != attrs.end() && !d->is_null()) {
    if (!d->is_object()) return identity_error{400, "validation_failed", "data must be an object"};
    // Merges the top level only: {"a":1,"b":2} with {"a":null,"c":3} gives {"b":2,"c":3}. A nested
    // object replaces the old one whole.
    json merged = current->metadata;
    for (const auto& [k, v] : d->items()) {
      if (v.is_null()) merged.erase(k);
      else merged[k] = v;
    }
    // The limit applies to the merged result, not to the request, so many small updates cannot
    // grow past it. Exactly 16384 bytes is allowed.
    if (dump(merged).size() > max_metadata_bytes)
      return identity_error{422, "validation_failed", "user metadata is too large"};
    metadata = std::move(merged);
  }
  std::optional<std::string> new_hash;
  if (const auto p = attrs.find("password"); p != attrs.end() && !p->is_null()) {
    if (!p->is_string()) return identity_error{400, "validation_failed", "password must be a string"};
    const auto& password = p->get_ref<const std::string&>();
    if (auto reasons = weak_password_reasons(password); !reasons.empty())
      return weak_password(std::move(reasons), password);
    // One slot covers both the comparison with the old hash and the making of the new one, and is
    // given back at the end of this block or on an early return.
    const auto slot = hash_gate_.enter();
    if (!slot) return hashing_busy();
    if (verify_password(password, current->password_hash))
      return identity_error{422, "same_password", "New password should be different from the old password."};
    auto h = hash_password(password, config_.password_cost);
    if (!h) return storage_failure(h.error());
    new_hash = std::move(*h);
  }

  std::optional<user_record> updated;
  auto wrote = in_tx(store_, db::tx_mode::write, [&](db::connection& c) -> result<void, identity_error> {
    db::users_repository users(c);
    const std::int64_t now = clock_();
    // The new hash and the end of the other sessions share one transaction, so neither takes
    // effect without the other.
    if (new_hash) {
      if (auto r = users.set_password(user_id, *new_hash, now); !r) return storage_failure(r.error());
      // Whoever else holds a session of this user knew the old password only.
      if (auto r = db::sessions_repository(c).end(user_id, session_id, db::sign_out_scope::others, now); !r)
        return storage_failure(r.error());
    }
    if (metadata)
      if (auto r = users.set_metadata(user_id, *metadata, now); !r) return storage_failure(r.error());
    // Read again within the transaction, so the answer shows the row as stored, including when
    // nothing was changed.
    auto u = user(c, user_id);
    if (!u) return u.error();
    updated = std::move(*u);
    return ok;
  });
  if (!wrote) return wrote.error();
  return std::move(*updated);
}

result<session_grant, identity_error> identity_service::verify_link(db::connection& c, std::string_view type,
                                                                    std::string_view token_hash,
                                                                    const client_info& client) {
  if (type != "magiclink" && type != "email")
    return identity_error{400, "validation_failed", "Verify requires type magiclink with a token_hash"};
  if (token_hash.empty() || token_hash.size() > 256)
    return identity_error{400, "validation_failed", "Verify requires a token_hash"};
  const std::int64_t now = clock_();
  // The table holds the SHA-256 of the token_hash text itself, as written by issue_magic_link.
  // Both sides must hash the hex text, not the bytes it stands for, or no link would be found.
  auto user_id = db::magic_links_repository(c).use(crypto::sha256_hex(token_hash), now);
  if (!user_id) return storage_failure(user_id.error());
  if (!*user_id) return identity_error{403, "otp_expired", "Email link is invalid or has expired"};
  auto u = user(c, **user_id);
  if (!u) return u.error();
  // Opening the link proves access to the mailbox, so it confirms the address. The local record is
  // updated too, because the session answer is built from it.
  if (!u->email_confirmed_at) {
    if (auto r = db::users_repository(c).confirm_email(u->id, now); !r) return storage_failure(r.error());
    u->email_confirmed_at = now;
  }
  return open_session(c, *u, "magiclink", client);
}

// Cheap checks run first, then the per-address limit, then the hashing, and the database is
// touched last. The result carries a session when accounts are confirmed automatically; otherwise
// password sign-in refuses the account until a link confirms it.
result<signup_outcome, identity_error> identity_service::sign_up(std::string_view email_in, std::string_view password,
                                                                 const json& data, const client_info& client) {
  if (!config_.signup_enabled) return identity_error{422, "signup_disabled", "Signups not allowed for this instance"};
  const std::string email = normalize_email(email_in);
  if (!text::looks_like_email(email) || email.size() > 254)
    return identity_error{400, "email_address_invalid", "Unable to validate email address: invalid format"};
  if (auto reasons = weak_password_reasons(password); !reasons.empty())
    return weak_password(std::move(reasons), password);
  if (!data.is_null() && !data.is_object()) return identity_error{400, "validation_failed", "data must be an object"};
  // Absent data arrives as null and is stored as an empty object.
  const json metadata = data.is_object() ? data : json::object();
  if (dump(metadata).size() > max_metadata_bytes)
    return identity_error{422, "validation_failed", "user metadata is too large"};
  // Every attempt that gets as far as hashing counts, a taken e-mail too.
  if (auto wait = signups_.retry_after(client.ip, clock_()))
    return too_many(*wait, "Too many sign-up attempts, try again later");
  // The limiter counts attempts here, not failures: it is charged before the outcome is known, so
  // a full hashing gate counts as well.
  signups_.record_failure(client.ip, clock_());
  // Declared outside the block with a placeholder error, so that the hash survives while the slot
  // is released before the transaction opens.
  result<std::string> hash = error{};
  {
    const auto slot = hash_gate_.enter();
    if (!slot) return hashing_busy();
    hash = hash_password(password, config_.password_cost);
  }
  if (!hash) return storage_failure(hash.error());

  std::optional<signup_outcome> outcome;
  auto wrote = in_tx(store_, db::tx_mode::write, [&](db::connection& c) -> result<void, identity_error> {
    // Account and first session are written in one transaction; if the session cannot be opened,
    // the account is rolled back and the e-mail stays free.
    auto u = create_user(c, email, *hash, metadata, config_.signup_autoconfirm);
    if (!u) return u.error();
    signup_outcome out{*u, std::nullopt};
    if (config_.signup_autoconfirm) {
      auto g = open_session(c, *u, "password", client);
      if (!g) return g.error();
      // Copies the record with the sign-in time, and must come before the move below empties the
      // grant.
      out.user = g->user;
      out.session = std::move(*g);
    }
    outcome = std::move(out);
    return ok;
  });
  if (!wrote) return wrote.error();
  return std::move(*outcome);
}

result<user_record, identity_error> identity_service::create_user(db::connection& c, std::string_view email,
                                                                  std::string_view password_hash, const json& metadata,
                                                                  bool confirmed) {
  auto id = crypto::random_uuid();
  if (!id) return storage_failure(id.error());
  const std::int64_t now = clock_();
  user_record u;
  u.id = *id;
  u.email = normalize_email(email);
  u.password_hash = std::string(password_hash);
  u.metadata = metadata.is_object() ? metadata : json::object();
  if (confirmed) u.email_confirmed_at = now;
  u.created_at = now;
  u.updated_at = now;
  // The insert itself detects a taken e-mail. There is no lookup beforehand, so two simultaneous
  // sign-ups are settled by the store and the loser gets this error.
  if (auto r = db::users_repository(c).insert(u); !r) {
    if (r.error().code == db::conflict) return identity_error{422, "user_already_exists", "User already registered"};
    return storage_failure(r.error());
  }
  return u;
}

result<std::string, identity_error> identity_service::issue_magic_link(db::connection& c, std::string_view user_id) {
  auto bytes = crypto::random_bytes(32);
  if (!bytes) return storage_failure(bytes.error());
  // 32 random bytes give 64 hex digits. The text goes back to the caller while the table receives
  // its digest, so the link cannot be rebuilt from the row.
  const std::string token_hash = crypto::to_hex(*bytes);
  const std::int64_t now = clock_();
  // The expiry is stored with the row: 5 * 60 * 1000 = 300'000 ms after now.
  if (auto r =
          db::magic_links_repository(c).add(crypto::sha256_hex(token_hash), user_id, now, now + magic_link_lifetime_ms);
      !r)
    return storage_failure(r.error());
  return token_hash;
}

}  // namespace qalamor::server::auth
