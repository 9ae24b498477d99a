// The data directory at start-up: made for the owner only, narrowed when it is open to others.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/run_server.hpp"

namespace qalamor::server::app {
namespace {

// The mask drops the file type bits from st_mode and keeps the permission bits with setuid, setgid
// and sticky, so the result compares directly with 0700.
unsigned mode_of(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST(data_dir, is_made_or_narrowed_to_the_owner_only) {
  const auto root = std::filesystem::temp_directory_path() / ("qalamor-data-dir-" + std::to_string(::getpid()));
  // A directory left by an earlier process with the same id would make the first row find its path
  // already there.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  struct row {
    std::string name;
    int existing_mode;  // -1: absent
    bool created;
    // The mode found before narrowing: 0755 is reported as 0755 while the directory ends at 0700.
    // Empty when nothing had to change.
    std::optional<unsigned> narrowed;
  };
  const row rows[] = {
      {"fresh/nested", -1, true, std::nullopt}, {"open", 0755, false, 0755u},
      {"world-writable", 0777, false, 0777u},   {"group-read", 0750, false, 0750u},
      {"private", 0700, false, std::nullopt},
  };
  for (const auto& r : rows) {
    const auto dir = root / r.name;
    if (r.existing_mode >= 0) {
      std::filesystem::create_directories(dir);
      // chmod ignores the umask, so the row gets exactly its mode.
      ASSERT_EQ(::chmod(dir.c_str(), static_cast<mode_t>(r.existing_mode)), 0);
    }
    auto state = prepare_data_dir(dir);
    ASSERT_TRUE(state) << r.name << ": " << state.error().detail;
    EXPECT_EQ(state->created, r.created) << r.name;
    EXPECT_EQ(state->narrowed, r.narrowed) << r.name;
    EXPECT_EQ(mode_of(dir), 0700u) << r.name;
  }

  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // next call.
  std::ofstream(root / "a-file") << "x";
  auto file = prepare_data_dir(root / "a-file");
  ASSERT_FALSE(file);
  EXPECT_NE(file.error().detail.find("not a directory"), std::string::npos);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace qalamor::server::app
