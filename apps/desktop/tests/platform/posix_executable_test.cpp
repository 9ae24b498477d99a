// Replacing the running program's file, against a real temporary directory.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/linux/executable_file.hpp"

namespace qalamor {
namespace {

namespace fs = std::filesystem;
using namespace platform::linux_backend;

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct posix_executable : ::testing::Test {
  std::string dir = [] {
    // mkdtemp overwrites the trailing XXXXXX in place, so it is given the writable buffer of a
    // named string. The returned pointer points into that buffer and is copied into a new string
    // before pattern goes out of scope.
    std::string pattern = (fs::temp_directory_path() / "qalamor-install-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  ~posix_executable() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

TEST_F(posix_executable, replaces_the_file_whole_and_executable) {
  const std::string target = dir + "/qalamor-desktop";
  std::ofstream(target) << "old program";
  ::chmod(target.c_str(), 0700);
  // Under umask 077 a file created with 0755 ends up 0700, and the old file is 0700 as well. The
  // 0755 check below therefore passes only if replace_executable sets the mode explicitly,
  // independent of both.
  const mode_t old_mask = ::umask(077);
  std::string bytes(300000, 'n');
  ASSERT_TRUE(replace_executable(target, bytes));
  EXPECT_EQ(read(target), bytes);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"qalamor-desktop"}) << "a temporary file was left";
  ::umask(old_mask);
}

TEST_F(posix_executable, leaves_the_old_program_when_it_cannot_replace_it) {
  // A directory standing where the program is: the rename fails after the write.
  const std::string target = dir + "/in-the-way";
  fs::create_directory(target);
  std::ofstream(target + "/keep") << "x";
  auto got = replace_executable(target, "new program");
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().code, "install");
  EXPECT_NE(got.error().detail.find("rename over " + target), std::string::npos) << got.error().detail;
  EXPECT_TRUE(fs::is_directory(target));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"in-the-way"}) << "a temporary file was left";

  // With no parent directory the failure comes at an earlier step than in the case above, and the
  // detail names that step: "create " instead of "rename over ".
  auto missing = replace_executable(dir + "/no-such-dir/qalamor-desktop", "x");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().detail.find("create "), std::string::npos);
}

TEST_F(posix_executable, knows_its_own_file_and_kind) {
  auto self = running_executable();
  ASSERT_TRUE(self) << self.error().detail;
  EXPECT_TRUE(fs::equivalent(*self, "/proc/self/exe"));
  const std::string own = read(*self);
  EXPECT_TRUE(same_kind_of_program(own, *self));
  std::string other_machine = own;
  // Offset 18 of an ELF header is where the machine field starts. The XOR flips seven bits, so the
  // byte differs whatever the host's architecture, while the rest of the image stays a real
  // program.
  other_machine[18] ^= 0x7f;
  EXPECT_FALSE(same_kind_of_program(other_machine, *self));
  EXPECT_FALSE(same_kind_of_program("#!/bin/sh\nrm -rf ~\n", *self));
  // Only the four magic bytes: the input ends before the machine field, so the magic alone must
  // not be enough for a match.
  EXPECT_FALSE(same_kind_of_program("\177ELF", *self));
}

}  // namespace
}  // namespace qalamor
