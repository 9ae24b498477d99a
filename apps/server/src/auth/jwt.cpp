/*
 * Builds and checks signed tokens of three base64url parts joined by dots: header, payload and
 * MAC. Signing and checking both run the MAC over the encoded first two parts, dot included.
 * Checking goes from structure to algorithm to signature, and the payload is parsed once the
 * signature matches.
 */
#include "auth/jwt.hpp"

#include "common/crypto.hpp"

namespace qalamor::server::auth {

std::string sign_hs256(const json& payload, std::string_view secret) {
  static const std::string header = crypto::base64url_encode(R"({"alg":"HS256","typ":"JWT"})");
  std::string input = header + "." + crypto::base64url_encode(dump(payload));
  const std::string mac = crypto::hmac_sha256(secret, input);
  return input + "." + crypto::base64url_encode(mac);
}

result<json> verify_hs256(std::string_view token, std::string_view secret) {
  const auto d1 = token.find('.');
  // For "a.b.c" the dots are at 1 and 3. With no first dot, npos carries over to d2 and the next
  // test refuses the token.
  const auto d2 = d1 == std::string_view::npos ? d1 : token.find('.', d1 + 1);
  if (d2 == std::string_view::npos || token.find('.', d2 + 1) != std::string_view::npos)
    return error{"malformed", "not three parts"};
  const auto header_text = crypto::base64url_decode(token.substr(0, d1));
  const auto payload_text = crypto::base64url_decode(token.substr(d1 + 1, d2 - d1 - 1));
  const auto mac = crypto::base64url_decode(token.substr(d2 + 1));
  if (!header_text || !payload_text || !mac) return error{"malformed", "not base64url"};
  const json header = parse_json(*header_text);
  if (!header.is_object()) return error{"malformed", "header"};
  const auto alg = header.find("alg");
  if (alg == header.end() || !alg->is_string() || alg->get_ref<const std::string&>() != "HS256")
    return error{"algorithm", "only HS256"};
  // Uses the text as received; encoding the parsed JSON again could give different bytes.
  const std::string expected = crypto::hmac_sha256(secret, token.substr(0, d2));
  if (!crypto::equal_constant_time(expected, *mac)) return error{"signature", "signature does not match"};
  json payload = parse_json(*payload_text);
  if (!payload.is_object()) return error{"malformed", "payload"};
  return payload;
}

}  // namespace qalamor::server::auth
