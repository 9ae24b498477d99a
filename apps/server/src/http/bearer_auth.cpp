/*
 * Turns a request's bearer token into a principal in two stages: the token is checked first,
 * without the database, and then its session is looked up and must exist, be open and belong to
 * the token's user. There are two parallel paths with the same order but different answers:
 * authenticate reports 401-style codes of this service, while the identity pair answers with fixed
 * English messages. Only authenticate also looks for a session that has been replaced by a newer
 * one.
 */
#include "http/bearer_auth.hpp"

#include "common/text.hpp"
#include "db/sessions_repository.hpp"

namespace qalamor::server::http {

// The result is a view, not a copy, so use it only while the request is alive.
std::optional<std::string_view> bearer_token(const request& req) {
  std::string_view h = text::trim(req.header("authorization"));
  if (!text::starts_with_ci(h, "bearer ")) return std::nullopt;
  // 7 is the length of "bearer "; the second trim lets several spaces stand before the token.
  h = text::trim(h.substr(7));
  if (h.empty()) return std::nullopt;
  return h;
}

std::string session_replaced_text(std::string_view device_name) {
  std::string where = "من جهاز آخر";
  if (!device_name.empty()) where += " (" + std::string(device_name) + ")";
  return "سُجّل الدخول إلى حسابك " + where + "، فانتهت الجلسة على هذا الجهاز. سجّل الدخول من جديد للمتابعة.";
}

result<auth::access_claims, problem> verify_bearer(const request& req, const auth::token_service& tokens,
                                                   std::int64_t now_ms) {
  const auto token = bearer_token(req);
  if (!token) return unauthorized("token_missing");
  auto claims = tokens.check(*token, now_ms);
  if (!claims) return unauthorized(claims.error().code);
  return std::move(*claims);
}

result<auth::access_claims, problem> verify_identity_bearer(const request& req, const auth::token_service& tokens,
                                                            std::int64_t now_ms) {
  const auto token = bearer_token(req);
  // A missing token is 401 here, but a token that fails its check is 403.
  if (!token) return problem{401, "no_authorization", "", "This endpoint requires a valid Bearer token"};
  auto claims = tokens.check(*token, now_ms);
  if (!claims) {
    const bool expired = claims.error().code == "token_expired";
    return problem{403, "bad_jwt", "",
                   expired ? "invalid JWT: token is expired" : "invalid JWT: unable to parse or verify signature"};
  }
  return std::move(*claims);
}

result<principal, problem> authenticate(const request& req, const auth::token_service& tokens, db::connection& c,
                                        std::int64_t now_ms) {
  auto claims = verify_bearer(req, tokens, now_ms);
  if (!claims) return claims.error();

  auto state = db::sessions_repository(c).find_with_claim(claims->session_id);
  // Two layers are told apart: an empty outer result is a database failure, an empty inner one
  // means no such session. The latter shares its answer with an ended session and one of another
  // user.
  if (!state) return from_db_error(state.error());
  if (!*state || (*state)->session.ended_at || (*state)->session.user_id != claims->user_id)
    return unauthorized("session_ended");
  const auto& st = **state;
  // Replaced: the user's claimed session is another one, begun after this one. A user's
  // sessions never share a start time (sessions_repository::next_start), so the order is strict.
  if (st.claim && st.claim->session_id != st.session.id && st.claim->session_created_at > st.session.created_at) {
    problem p = unauthorized("session_replaced");
    p.detail_ar = session_replaced_text(st.claim->device_name);
    return p;
  }
  return principal{claims->user_id, claims->session_id, claims->email};
}

result<principal, problem> authenticate_identity(const request& req, const auth::token_service& tokens,
                                                 db::connection& c, std::int64_t now_ms) {
  auto claims = verify_identity_bearer(req, tokens, now_ms);
  if (!claims) return claims.error();
  // The lookup also brings the claim, but it is not consulted here: a session that has not ended
  // passes even if a newer one holds the claim.
  auto state = db::sessions_repository(c).find_with_claim(claims->session_id);
  if (!state) return from_db_error(state.error());
  if (!*state || (*state)->session.ended_at || (*state)->session.user_id != claims->user_id)
    return problem{403, "session_not_found", "", "Session from session_id claim in JWT does not exist"};
  return principal{claims->user_id, claims->session_id, claims->email};
}

}  // namespace qalamor::server::http
