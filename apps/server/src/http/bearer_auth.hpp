#pragma once
// The access-token check made before every /v1 and signed-in /auth/v1 handler: a valid,
// unexpired token of a session that has not ended; under /v1 also a session that no newer
// sign-in of the same user has claimed since.
#include <optional>
#include <string_view>

#include "auth/token_service.hpp"
#include "db/database.hpp"
#include "http/problem.hpp"
#include "http/request.hpp"

namespace qalamor::server::http {

// The token of "Authorization: Bearer <token>" (scheme matched case-insensitively).
std::optional<std::string_view> bearer_token(const request& req);

// The token's signature and lifetime alone, without the session store: what is checked
// before a request body is read. The same problems as the two checks below.
result<auth::access_claims, problem> verify_bearer(const request& req, const auth::token_service& tokens,
                                                   std::int64_t now_ms);
result<auth::access_claims, problem> verify_identity_bearer(const request& req, const auth::token_service& tokens,
                                                            std::int64_t now_ms);

// 401 problems: token_missing, token_invalid, token_expired, session_ended, session_replaced
// (with its Arabic text).
result<principal, problem> authenticate(const request& req, const auth::token_service& tokens, db::connection& c,
                                        std::int64_t now_ms);

// The identity service's own answers: 401 no_authorization, 403 bad_jwt, 403 session_not_found.
result<principal, problem> authenticate_identity(const request& req, const auth::token_service& tokens,
                                                 db::connection& c, std::int64_t now_ms);

// The text shown on the sign-in page after a newer sign-in took the session over.
std::string session_replaced_text(std::string_view device_name);

}  // namespace qalamor::server::http
