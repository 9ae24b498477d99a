#include "update/version.hpp"

#include <gtest/gtest.h>

#include "update/base64.hpp"

namespace qalamor::update {
namespace {

TEST(update_version, parses_full_versions_only) {
  struct row {
    const char* text;
    std::optional<version> want;
  };
  const row rows[] = {
      {"0.2.0", version{0, 2, 0}},
      {" v1.10.3 ", version{1, 10, 3}},
      {"2.0.0-beta.1", version{2, 0, 0}},
      {"2.0.0+build.7", version{2, 0, 0}},
      {"999999999.0.1", version{999999999, 0, 1}},
      {"1.2", std::nullopt},
      {"1.2.3.4", std::nullopt},
      {"1..3", std::nullopt},
      {"V1.2.3", std::nullopt},
      {"1.2.3-", version{1, 2, 3}},
      {"1.2.3-be ta", std::nullopt},
      {"1.2.3_x", std::nullopt},
      {"1000000000.0.0", std::nullopt},
      {"../../x", std::nullopt},
      {"0.2.0/../../x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& r : rows) EXPECT_EQ(parse_version(r.text), r.want) << r.text;
}

TEST(update_version, compares_major_minor_patch_ignoring_the_rest) {
  struct row {
    const char* a;
    const char* b;
    int want;  // sign of a <=> b
  };
  const row rows[] = {
      {"1.10.0", "1.9.3", 1}, {"v2.0.0-beta", "2.0.0", 0}, {"0.1.0", "0.1.0", 0},
      {"0.1.0", "0.2.0", -1}, {"1.0.0", "0.99.99", 1},     {"0.1.10", "0.1.9", 1},
  };
  for (const auto& r : rows) {
    auto a = parse_version(r.a), b = parse_version(r.b);
    ASSERT_TRUE(a && b) << r.a << " " << r.b;
    auto order = *a <=> *b;
    int got = order < 0 ? -1 : order > 0 ? 1 : 0;
    EXPECT_EQ(got, r.want) << r.a << " vs " << r.b;
  }
}

TEST(update_base64, round_trips_and_refuses_non_canonical_text) {
  for (const std::string& bytes :
       {std::string(), std::string("f"), std::string("fo"), std::string("foo"), std::string("\0\xff\x10\x80", 4)}) {
    auto back = base64_decode(base64_encode(bytes));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bytes);
  }
  EXPECT_EQ(base64_encode("foobar"), "Zm9vYmFy");
  for (const char* bad : {"Zm9", "Zm9v\n", "Zm=v", "Zm9=v===", "Zg==Zg==", "Zh==", "Zm9w=", "Z!9v", "===="}) {
    EXPECT_FALSE(base64_decode(bad)) << bad;
  }
}

}  // namespace
}  // namespace qalamor::update
