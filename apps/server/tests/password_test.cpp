// Password hashes (scrypt) and the password rule.
#include <gtest/gtest.h>

#include "auth/password_hash.hpp"
#include "auth/password_policy.hpp"

namespace qalamor::server::auth {
namespace {

// Checks that password hashing verifies only what it wrote and that the password rule names its
// reasons. The hash tests share this low cost to stay quick: ln=10 means N = 1024, which with r=8
// takes 128 * 8 * 1024 bytes, or 1 MiB, per hash.
const scrypt_cost fast{10, 8, 1};

TEST(password_hash, verifies_the_right_password_only) {
  auto h = hash_password("s3cret-pass", fast);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->rfind("$scrypt$ln=10,r=8,p=1$", 0), 0u) << *h;
  EXPECT_TRUE(verify_password("s3cret-pass", *h));
  EXPECT_FALSE(verify_password("s3cret-pasS", *h));
  EXPECT_FALSE(verify_password("", *h));
}

TEST(password_hash, salts_every_hash) {
  auto a = hash_password("same password 1", fast);
  auto b = hash_password("same password 1", fast);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
}

TEST(password_hash, refuses_stored_texts_it_did_not_write) {
  auto good = hash_password("pw123456", fast);
  ASSERT_TRUE(good);
  const std::string stored = *good;
  // The prefix "$scrypt$" is 8 characters long, so find('$', 8) lands on the sign after the cost,
  // and the altered texts keep the real salt and key. With ln=30 scrypt would need 1 TiB, so the
  // cost must be refused before any hashing.
  const std::string cases[] = {
      "",
      "plain",
      "$scrypt$",
      "$scrypt$ln=10,r=8,p=1$$",
      "$scrypt$ln=30,r=8,p=1" + stored.substr(stored.find('$', 8)),  // cost out of range
      "$scrypt$ln=10,r=8" + stored.substr(stored.find('$', 8)),
      stored.substr(0, stored.size() - 4),  // key cut short
      "$bcrypt$" + stored.substr(8),
  };
  for (const auto& c : cases) EXPECT_FALSE(verify_password("pw123456", c)) << c;
}

TEST(password_policy, asks_for_eight_characters_with_letters_and_digits) {
  struct row {
    const char* password;
    std::vector<std::string> want;
  };
  // The empty password fails both rules, and the reasons come with length first.
  const row rows[] = {
      {"abcd1234", {}},
      {"كلمةسر12", {}},  // Arabic letters count as letters
      {"abc123", {"length"}},
      {"abcdefgh", {"characters"}},
      {"12345678", {"characters"}},
      {"١٢٣٤٥٦٧٨", {"characters"}},  // Arabic-Indic digits are digits
      {"ab1", {"length"}},
      {"", {"length", "characters"}},
  };
  for (const auto& r : rows) EXPECT_EQ(weak_password_reasons(r.password), r.want) << r.password;
}

}  // namespace
}  // namespace qalamor::server::auth
