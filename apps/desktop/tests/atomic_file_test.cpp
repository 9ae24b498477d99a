/*
 * Runs the atomic write against a fake file system, then reads its log, its recorded sleeps and
 * its files to see what was done. Content goes into a temporary sibling that then replaces the
 * target, so the target holds either the old content or the new, never a part. Failures are set on
 * the fake before the call, and the tests then check the error that comes back and what is left on
 * disk.
 */
#include "lib/atomic_file.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "fakes/fake_file_system.hpp"

namespace qalamor {
namespace {

using std::chrono::milliseconds;
using testing::fake_file_system;

constexpr const char* dir = "/data/app";
constexpr const char* target = "/data/app/device.json";
// Has the form that temporary_name gives: a dot, the target's name, a number and ".tmp". The 4242
// must agree with the number the write gets under the fake.
constexpr const char* temp = "/data/app/.device.json.4242.tmp";

TEST(atomic_file, writes_through_the_temporary_sibling) {
  fake_file_system fs;
  ASSERT_TRUE(write_file_atomically(fs, dir, "device.json", "new"));
  EXPECT_EQ(fs.file(target), "new");
  EXPECT_FALSE(fs.file(temp));
  const std::vector<std::string> want = {
      "mkdir /data/app",
      "write /data/app/.device.json.4242.tmp",
      "replace /data/app/.device.json.4242.tmp /data/app/device.json",
  };
  // The complete log is compared, so an additional operation or a different order fails as well.
  EXPECT_EQ(fs.log(), want);
  EXPECT_TRUE(fs.sleeps().empty());
  EXPECT_EQ(temporary_name("session.bin", 7), ".session.bin.7.tmp");
  // A slash already at the end of the directory is not doubled.
  EXPECT_EQ(join_path("/data/app/", "x"), "/data/app/x");
}

// Six attempts in all, with 40, 80, 120, 160 and 200 ms between them and no wait after
// the last; then the temporary file goes and the last error comes back.
TEST(atomic_file, retries_a_failing_rename_with_growing_waits) {
  struct row {
    int failures;
    bool written;
    std::vector<milliseconds> waits;
  };
  const row rows[] = {
      {1, true, {milliseconds(40)}},
      {2, true, {milliseconds(40), milliseconds(80)}},
      {5, true, {milliseconds(40), milliseconds(80), milliseconds(120), milliseconds(160), milliseconds(200)}},
      {6, false, {milliseconds(40), milliseconds(80), milliseconds(120), milliseconds(160), milliseconds(200)}},
      {9, false, {milliseconds(40), milliseconds(80), milliseconds(120), milliseconds(160), milliseconds(200)}},
  };
  for (const auto& r : rows) {
    fake_file_system fs;
    fs.put(target, "old");
    fs.failing_replaces = r.failures;
    auto done = write_file_atomically(fs, dir, "device.json", "new");
    EXPECT_EQ(done.has_value(), r.written) << r.failures;
    EXPECT_EQ(fs.sleeps(), r.waits) << r.failures;
    // One call more than the failures, up to the limit: 2 failures take 3 calls, 9 failures stop
    // at 6. The type is spelled out because r.failures is an int and count is compared as a size.
    EXPECT_EQ(fs.count("replace"), std::min<std::size_t>(r.failures + 1, 6)) << r.failures;
    EXPECT_FALSE(fs.file(temp)) << r.failures;
    EXPECT_EQ(fs.file(target), r.written ? "new" : "old") << r.failures;
    if (!r.written) {
      // The number shows that the error of the last attempt is returned and not that of the first,
      // also when 9 failures were set.
      EXPECT_EQ(done.error(), "rename failed #6");
    }
  }
}

TEST(atomic_file, a_failed_write_leaves_neither_temporary_nor_changed_target) {
  fake_file_system fs;
  fs.put(target, "old");
  fs.write_failure = "disk full";
  auto done = write_file_atomically(fs, dir, "device.json", "new content");
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), "disk full");
  EXPECT_FALSE(fs.file(temp));
  EXPECT_EQ(fs.file(target), "old");
  // No rename may follow a failed write, since it would put incomplete content in place of the old
  // file.
  EXPECT_EQ(fs.count("replace"), 0u);
}

TEST(atomic_file, a_directory_that_cannot_be_made_stops_before_writing) {
  fake_file_system fs;
  fs.directory_failure = "/data: Permission denied";
  auto done = write_file_atomically(fs, dir, "device.json", "new");
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), "/data: Permission denied");
  EXPECT_EQ(fs.count("write"), 0u);
  EXPECT_TRUE(fs.files().empty());
}

}  // namespace
}  // namespace qalamor
