/*
 * Checks that load_or_create_signing_secret makes a key file in an empty directory, reads the same
 * key back on the next call, and refuses a file that others may read or whose text is damaged;
 * each test works in a temporary directory of its own and lets the loader create the file first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "auth/signing_secret.hpp"

namespace qalamor::server::auth {
namespace {

struct temp_dir {
  std::filesystem::path path;
  temp_dir() {
    char name[] = "/tmp/qalamor-secret-XXXXXX";
    path = ::mkdtemp(name);
  }
  ~temp_dir() { std::filesystem::remove_all(path); }
};

TEST(signing_secret, is_made_once_for_the_owner_and_read_back) {
  temp_dir dir;
  auto first = load_or_create_signing_secret(dir.path);
  ASSERT_TRUE(first) << first.error().detail;
  EXPECT_GE(first->size(), 32u);
  struct stat st {};
  ASSERT_EQ(::stat((dir.path / signing_secret_file).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
  auto again = load_or_create_signing_secret(dir.path);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *first);
}

TEST(signing_secret, refuses_a_key_others_can_read_or_a_damaged_one) {
  temp_dir dir;
  ASSERT_TRUE(load_or_create_signing_secret(dir.path));
  const auto file = dir.path / signing_secret_file;
  ::chmod(file.c_str(), 0644);
  auto open = load_or_create_signing_secret(dir.path);
  ASSERT_FALSE(open);
  EXPECT_EQ(open.error().code, "secret_mode");

  ::chmod(file.c_str(), 0600);
  // The mode is back at 0600 before this, so the refusal comes from the content and not from the
  // mode.
  std::ofstream(file) << "short\n";
  auto damaged = load_or_create_signing_secret(dir.path);
  ASSERT_FALSE(damaged);
  EXPECT_EQ(damaged.error().code, "secret_read");
}

}  // namespace
}  // namespace qalamor::server::auth
