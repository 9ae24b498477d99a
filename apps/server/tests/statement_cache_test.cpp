// The bounded statement cache: the least recently used text goes once the cap is reached, and
// every handle is released exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/statement_cache.hpp"

namespace qalamor::server::db {
namespace {

struct record_release {
  std::vector<int>* released;
  void operator()(int h) const { released->push_back(h); }
};

TEST(statement_cache, releases_the_least_recently_used_beyond_its_cap) {
  std::vector<int> released;
  {
    statement_cache<int, record_release> cache(record_release{&released}, 3);
    cache.keep("a", 1, 10);
    cache.keep("b", 2, 10);
    cache.keep("c", 3, 10);
    EXPECT_EQ(cache.find("a"), 1);  // a is now the most recent
    cache.keep("d", 4, 10);         // b goes
    EXPECT_EQ(released, std::vector<int>{2});
    EXPECT_EQ(cache.find("b"), 0);
    EXPECT_EQ(cache.size(), 3u);
    for (int i = 0; i < 100; ++i) cache.keep("q" + std::to_string(i), 10 + i, 10);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.find("q99"), 109);
    EXPECT_EQ(cache.find("a"), 0);
  }
  // Everything kept was released once, the rest at the end.
  std::sort(released.begin(), released.end());
  std::vector<int> all{1, 2, 3, 4};
  for (int i = 0; i < 100; ++i) all.push_back(10 + i);
  EXPECT_EQ(released, all);
}

TEST(statement_cache, keeps_within_its_memory_budget_but_always_the_newest) {
  std::vector<int> released;
  statement_cache<int, record_release> cache(record_release{&released}, 100, 1000);
  for (int i = 1; i <= 4; ++i) cache.keep("s" + std::to_string(i), i, 300);
  EXPECT_EQ(cache.size(), 3u);  // 4 × 300 passes 1000: the first went
  EXPECT_EQ(cache.bytes(), 900u);
  EXPECT_EQ(released, std::vector<int>{1});
  cache.keep("huge", 9, 5000);  // beyond the budget alone: kept for its use, the rest go
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.find("huge"), 9);
  cache.keep("next", 10, 10);
  EXPECT_EQ(cache.find("huge"), 0);
  EXPECT_EQ(cache.find("next"), 10);
}

}  // namespace
}  // namespace qalamor::server::db
