#pragma once
// Compact JSON Web Tokens signed with HMAC-SHA256 (HS256), the form the identity client
// library reads. Only HS256 is accepted when checking: "none" and every other algorithm fail.
#include <string>
#include <string_view>

#include "common/json.hpp"
#include "shared/result.hpp"

namespace qalamor::server::auth {

std::string sign_hs256(const json& payload, std::string_view secret);
// The payload when the structure and the signature are sound ("malformed", "algorithm",
// "signature" otherwise). Expiry is the caller's business.
result<json> verify_hs256(std::string_view token, std::string_view secret);

}  // namespace qalamor::server::auth
