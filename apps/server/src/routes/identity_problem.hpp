#pragma once
#include "auth/identity_service.hpp"
#include "http/problem.hpp"
#include "http/request.hpp"

namespace qalamor::server::routes {

// An identity failure as an answer (written in the identity style under /auth/v1).
http::problem to_problem(const auth::identity_error& e);
auth::client_info client_of(const http::request& req);

}  // namespace qalamor::server::routes
