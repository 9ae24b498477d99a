// The identity service under /auth/v1, in the shapes the identity client library sends and
// reads (token grants, logout by scope, the user, link verification, sign-up).
#include "auth/user.hpp"
#include "http/body_fields.hpp"
#include "http/transaction.hpp"
#include "routes/identity_problem.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

// The Arabic detail, which other handlers put in the third member, stays empty here; the service's
// own message travels in the fourth. Extra is copied only when it is an object, and Retry-After
// appears only when the error carries a wait.
problem to_problem(const auth::identity_error& e) {
  problem p{e.status, e.code, "", e.message};
  if (e.extra.is_object()) p.extra = e.extra;
  if (e.retry_after) p.with_header("Retry-After", std::to_string(*e.retry_after));
  p.note = e.note;
  return p;
}

auth::client_info client_of(const request& req) { return {req.remote_addr, std::string(req.header("user-agent"))}; }

namespace {

problem validation(std::string message) { return problem{400, "validation_failed", "", std::move(message)}; }

// The grant type comes from the query string, the credentials from the body. The password branch
// hands the service no connection, while the refresh branch opens its own write transaction, which
// is why the route is registered with tx_kind::own.
handler_result token(const request& req, services& s) {
  const auto grant_type = req.query_value("grant_type").value_or("");
  const json& body = body_object(req.body_json);
  if (grant_type == "password") {
    const auto email = string_field(body, "email");
    const auto password = string_field(body, "password");
    // Only a missing password stops here; an empty one goes on to sign_in_with_password and is
    // judged there.
    if (!email || !password || email->empty()) return validation("missing email or password");
    auto grant = s.app.identity.sign_in_with_password(*email, *password, client_of(req));
    if (!grant) return to_problem(grant.error());
    return response::of_json(auth::session_json(*grant));
  }
  if (grant_type == "refresh_token") {
    const auto refresh = string_field(body, "refresh_token");
    if (!refresh) return validation("refresh_token is required");
    return in_transaction(s, db::tx_mode::write, [&](db::connection& c) -> handler_result {
      auto grant = s.app.identity.refresh(c, *refresh);
      if (!grant) return to_problem(grant.error());
      return response::of_json(auth::session_json(*grant));
    });
  }
  return problem{400, "unsupported_grant_type", "", "unsupported grant_type"};
}

handler_result logout(const request& req, services& s) {
  const auto scope_text = req.query_value("scope").value_or("global");
  // Left unset on purpose: every branch below either assigns it or returns, so sign_out gets a
  // chosen scope. A request with no scope counts as "global".
  db::sign_out_scope scope;
  if (scope_text == "local") scope = db::sign_out_scope::local;
  else if (scope_text == "others") scope = db::sign_out_scope::others;
  else if (scope_text == "global") scope = db::sign_out_scope::global;
  else return validation("scope must be local, others or global");
  // The session id goes along with the user id because "local" and "others" only mean something
  // relative to the calling session.
  auto done = s.app.identity.sign_out(s.db(), req.caller->user_id, req.caller->session_id, scope);
  if (!done) return to_problem(done.error());
  return response::no_content();
}

handler_result get_user(const request& req, services& s) {
  auto user = s.app.identity.user(s.db(), req.caller->user_id);
  if (!user) return to_problem(user.error());
  return response::of_json(auth::user_json(*user));
}

handler_result put_user(const request& req, services& s) {
  auto user = s.app.identity.update_user(req.caller->user_id, req.caller->session_id, body_object(req.body_json));
  if (!user) return to_problem(user.error());
  return response::of_json(auth::user_json(*user));
}

handler_result verify(const request& req, services& s) {
  const json& body = body_object(req.body_json);
  // A missing type or token_hash becomes empty text rather than a validation error, so verify_link
  // alone decides how a bad link is answered.
  const auto type = string_field(body, "type").value_or("");
  const auto token_hash = string_field(body, "token_hash").value_or("");
  auto grant = s.app.identity.verify_link(s.db(), type, token_hash, client_of(req));
  if (!grant) return to_problem(grant.error());
  return response::of_json(auth::session_json(*grant));
}

handler_result signup(const request& req, services& s) {
  const json& body = body_object(req.body_json);
  const auto email = string_field(body, "email");
  const auto password = string_field(body, "password");
  if (!email || !password) return validation("email and password are required");
  const auto data = body.find("data");
  // A body without "data" passes a null JSON value, so sign_up is called the same way in both
  // cases.
  auto outcome = s.app.identity.sign_up(*email, *password, data == body.end() ? json() : *data, client_of(req));
  if (!outcome) return to_problem(outcome.error());
  // With a session the answer has the same shape as a token grant; without one the account exists
  // but the client gets only the user and is not signed in.
  if (outcome->session) return response::of_json(auth::session_json(*outcome->session));
  return response::of_json(auth::user_json(outcome->user));
}

}  // namespace

// The routes marked tx_kind::own are those whose handlers never take s.db(); logout, get_user and
// verify do use it. Keep the mark and the handler in step when changing either.
void add_identity_routes(router& r) {
  r.add({"POST", "/auth/v1/token", token, access::identity_key, "", false, false, tx_kind::own});
  r.add({"POST", "/auth/v1/logout", logout, access::identity_user});
  r.add({"GET", "/auth/v1/user", get_user, access::identity_user});
  r.add({"PUT", "/auth/v1/user", put_user, access::identity_user, "", false, false, tx_kind::own});
  r.add({"POST", "/auth/v1/verify", verify, access::identity_key});
  r.add({"POST", "/auth/v1/signup", signup, access::identity_key, "", false, false, tx_kind::own});
}

}  // namespace qalamor::server::routes
