#include <gtest/gtest.h>

#include "auth/attempt_limiter.hpp"

namespace qalamor::server::auth {
namespace {

TEST(attempt_limiter, locks_a_key_after_repeated_failures_for_a_while) {
  attempt_limiter limiter(3, 60'000, 30'000);
  const std::string key = "a@b.example|127.0.0.1";
  std::int64_t t = 1'000'000;
  for (int i = 0; i < 2; ++i) {
    limiter.record_failure(key, t);
    EXPECT_FALSE(limiter.retry_after(key, t));
  }
  limiter.record_failure(key, t);
  EXPECT_EQ(limiter.retry_after(key, t), 30);
  EXPECT_EQ(limiter.retry_after(key, t + 29'500), 1);  // never less than a second
  EXPECT_FALSE(limiter.retry_after(key, t + 30'000));
  EXPECT_FALSE(limiter.retry_after("a@b.example|10.0.0.9", t));  // the same e-mail elsewhere is another key
}

TEST(attempt_limiter, forgets_old_failures_and_clears_on_success) {
  attempt_limiter limiter(3, 60'000, 30'000);
  const std::string key = "k";
  limiter.record_failure(key, 0);
  limiter.record_failure(key, 1);
  limiter.record_failure(key, 60'001);  // the first two fell out of the window
  EXPECT_FALSE(limiter.retry_after(key, 60'001));
  limiter.record_failure(key, 60'002);
  limiter.clear(key);
  limiter.record_failure(key, 60'003);
  EXPECT_FALSE(limiter.retry_after(key, 60'003));
}

}  // namespace
}  // namespace qalamor::server::auth
