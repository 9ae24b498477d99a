// HS256 tokens, the access-token check and the byte encodings under them.
#include <gtest/gtest.h>

#include "auth/jwt.hpp"
#include "auth/token_service.hpp"
#include "common/crypto.hpp"

namespace qalamor::server::auth {
namespace {

const std::string secret(48, 'k');

TEST(base64, round_trips_and_refuses_bad_text) {
  // Lengths 0 to 4 cover each padding case. The explicit length 4 keeps the zero byte, where a
  // plain literal would end after two bytes.
  for (const std::string& bytes :
       {std::string(""), std::string("f"), std::string("fo"), std::string("foo"), std::string("\xff\xfe\x00\x01", 4)}) {
    EXPECT_EQ(crypto::base64url_decode(crypto::base64url_encode(bytes)), bytes);
    EXPECT_EQ(crypto::base64_decode(crypto::base64_encode(bytes)), bytes);
  }
  EXPECT_EQ(crypto::base64_encode("fo"), "Zm8=");
  // The 16 bits split into 62, 63 and 60, which are '-', '_' and '8' in the URL alphabet, with no
  // padding.
  EXPECT_EQ(crypto::base64url_encode("\xfb\xff"), "-_8");
  // In turn: padding, a lone character of only 6 bits, non-zero leftover bits ('9' is 61, ending
  // in 01, where '8' is 60), a space, and the standard alphabet.
  for (const char* bad : {"Zm8=", "Z", "Zm9", "a b", "Zm+/"}) EXPECT_FALSE(crypto::base64url_decode(bad)) << bad;
  // The padded form refuses the reverse: missing padding, leftover bits, the URL alphabet, and
  // padding alone.
  for (const char* bad : {"Zm8", "Zm9=", "Zm-_", "===="}) EXPECT_FALSE(crypto::base64_decode(bad)) << bad;
}

TEST(jwt, verifies_its_own_tokens_and_nothing_else) {
  const json payload{{"sub", "u1"}, {"n", 1}};
  const std::string token = sign_hs256(payload, secret);
  auto ok_ = verify_hs256(token, secret);
  ASSERT_TRUE(ok_);
  EXPECT_EQ((*ok_)["sub"], "u1");

  // The base64url alphabet has no dot, so the first and last dots bound the three parts.
  const auto d1 = token.find('.');
  const auto d2 = token.rfind('.');
  const std::string header = token.substr(0, d1);
  const std::string body = token.substr(d1 + 1, d2 - d1 - 1);
  const std::string sig = token.substr(d2 + 1);
  const std::string none_header = crypto::base64url_encode(R"({"alg":"none","typ":"JWT"})");
  const std::string other_body = crypto::base64url_encode(R"({"sub":"admin","n":1})");
  struct row {
    std::string token;
    std::string want;
  };
  // Rows splice parts of the good token. A changed header breaks the signature too, so the
  // "algorithm" rows also pin that the algorithm is judged first. The "malformed" rows have two
  // parts, four parts, no dots, and three empty parts.
  const row rows[] = {
      {sign_hs256(payload, std::string(48, 'x')), "signature"},
      {header + "." + other_body + "." + sig, "signature"},
      {none_header + "." + body + ".", "algorithm"},
      {none_header + "." + body + "." + sig, "algorithm"},
      {header + "." + body, "malformed"},
      {token + ".x", "malformed"},
      {"not a token", "malformed"},
      {"..", "malformed"},
  };
  for (const auto& r : rows) {
    auto v = verify_hs256(r.token, secret);
    ASSERT_FALSE(v) << r.token;
    EXPECT_EQ(v.error().code, r.want) << r.token;
  }
}

TEST(token_service, issues_tokens_that_expire_after_their_lifetime) {
  token_service tokens(secret, "http://id.test/auth/v1", 3600);
  user_record user;
  user.id = "user-1";
  user.email = "a@b.example";
  // Times are in milliseconds but the lifetime and expires_at are in seconds, so expires_at is
  // 1800000000 + 3600 = 1800003600.
  const std::int64_t t0 = 1'800'000'000'000;
  const auto issued = tokens.issue(user, "session-1", "password", t0);
  EXPECT_EQ(issued.expires_in, 3600);
  EXPECT_EQ(issued.expires_at, t0 / 1000 + 3600);

  auto claims = tokens.check(issued.token, t0 + 3599'000);
  ASSERT_TRUE(claims);
  EXPECT_EQ(claims->user_id, "user-1");
  EXPECT_EQ(claims->session_id, "session-1");
  EXPECT_EQ(claims->email, "a@b.example");

  // One second earlier the token still passed; at exactly 3600 seconds it is already expired.
  auto expired = tokens.check(issued.token, t0 + 3600'000);
  ASSERT_FALSE(expired);
  EXPECT_EQ(expired.error().code, "token_expired");

  // Same secret and a time within the lifetime, so only the issuer can cause the refusal.
  token_service other_issuer(secret, "http://elsewhere/auth/v1", 3600);
  auto foreign = other_issuer.check(issued.token, t0);
  ASSERT_FALSE(foreign);
  EXPECT_EQ(foreign.error().code, "token_invalid");
}

TEST(refresh_tokens, are_random_and_stored_as_digests) {
  auto a = new_refresh_token();
  auto b = new_refresh_token();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->token, b->token);
  // The digest depends on the token alone, so a presented token can be matched against a stored
  // digest.
  EXPECT_EQ(a->digest, token_digest(a->token));
  EXPECT_EQ(a->digest.size(), 64u);
  EXPECT_EQ(a->digest.find(a->token), std::string::npos);
}

}  // namespace
}  // namespace qalamor::server::auth
