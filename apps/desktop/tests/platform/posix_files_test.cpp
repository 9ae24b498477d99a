// The POSIX file system against a real temporary directory.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "device/device_state.hpp"
#include "lib/atomic_file.hpp"
#include "platform/backend.hpp"

namespace qalamor {
namespace {

namespace fs = std::filesystem;

class temp_dir {
 public:
  temp_dir() {
    std::string pattern = (fs::temp_directory_path() / "qalamor-files-XXXXXX").string();
    // ADD_FAILURE records the failure and carries on. The ASSERT macros return from the enclosing
    // function with a void expression, which a constructor does not allow.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~temp_dir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Keeps only the permission and set-id bits, without the file type. A failed stat gives 0, so a
// missing path fails a comparison with 0600 or 0700 instead of passing unnoticed.
unsigned mode_of(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// directory_iterator has no defined order, so the names are sorted to make them comparable with a
// fixed list.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The size check must come first: with a shorter s the unsigned subtraction would wrap round to a
// huge position and compare would throw.
bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(posix_files, creates_missing_directories_private_and_refuses_a_file_in_the_way) {
  temp_dir tmp;
  auto files = platform::make_file_system();
  const std::string deep = tmp / "a/b/c";
  ASSERT_TRUE(files->create_directories(deep));
  for (const auto& d : {tmp / "a", tmp / "a/b", deep}) EXPECT_EQ(mode_of(d), 0700u) << d;
  EXPECT_TRUE(files->create_directories(deep));  // already there
  EXPECT_TRUE(files->create_directories(deep + "/"));

  ASSERT_TRUE(files->write_synced(tmp / "plain", "x"));
  auto onto_file = files->create_directories(tmp / "plain");
  ASSERT_FALSE(onto_file);
  // operator/ binds tighter than +, so this is the full path followed by the message, without a
  // slash in between.
  EXPECT_EQ(onto_file.error(), tmp / "plain" + ": Not a directory");
  auto under_file = files->create_directories(tmp / "plain/sub");
  ASSERT_FALSE(under_file);
  EXPECT_EQ(under_file.error(), tmp / "plain/sub" + ": Not a directory");
}

TEST(posix_files, reads_whole_files_and_tells_missing_from_unreadable) {
  temp_dir tmp;
  auto files = platform::make_file_system();
  auto missing = files->read_file(tmp / "none.json");
  // The result has two layers. The outer one says whether the read worked, the inner one whether
  // there was a file, so a missing file is a success holding nothing.
  ASSERT_TRUE(missing);
  EXPECT_FALSE(*missing);

  std::string bytes(100000, '\0');
  // 7 is odd, so the low byte of i * 7 runs through all 256 values before it repeats. NULs, line
  // ends and bytes above 0x7F all occur, and a read that treats the data as text or stops at a NUL
  // shows up.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(files->write_synced(tmp / "big", bytes));
  auto back = files->read_file(tmp / "big");
  ASSERT_TRUE(back);
  ASSERT_TRUE(*back);
  EXPECT_EQ(**back, bytes);

  // A directory must be an error in the outer layer; an empty inner value would make it look like
  // a file that does not exist yet.
  auto dir = files->read_file(tmp.path());
  ASSERT_FALSE(dir);
  EXPECT_EQ(dir.error(), tmp.path() + ": Is a directory");
}

TEST(posix_files, writes_private_files_and_truncates_old_content) {
  temp_dir tmp;
  auto files = platform::make_file_system();
  const mode_t old_mask = ::umask(0);  // 0600 must come from the create mode itself
  auto written = files->write_synced(tmp / "f", "longer content");
  ::umask(old_mask);
  ASSERT_TRUE(written);
  EXPECT_EQ(mode_of(tmp / "f"), 0600u);
  // Five bytes over fourteen: without truncation the file would read "shortr content".
  ASSERT_TRUE(files->write_synced(tmp / "f", "short"));
  EXPECT_EQ(files->read_file(tmp / "f")->value(), "short");

  auto nowhere = files->write_synced(tmp / "no/dir/f", "x");
  ASSERT_FALSE(nowhere);
  EXPECT_EQ(nowhere.error(), tmp / "no/dir/f" + ": No such file or directory");
}

TEST(posix_files, replace_renames_over_the_target_and_remove_tells_what_it_did) {
  temp_dir tmp;
  auto files = platform::make_file_system();
  ASSERT_TRUE(files->write_synced(tmp / "target", "old"));
  ASSERT_TRUE(files->write_synced(tmp / "new", "new"));
  ASSERT_TRUE(files->replace(tmp / "new", tmp / "target"));
  EXPECT_EQ(names_in(tmp.path()), std::vector<std::string>{"target"});
  EXPECT_EQ(files->read_file(tmp / "target")->value(), "new");

  // The first replace moved "new" away, so this second call has no source any more, and the target
  // must survive it for the remove below.
  auto gone = files->replace(tmp / "new", tmp / "target");
  ASSERT_FALSE(gone);
  EXPECT_TRUE(ends_with(gone.error(), ": No such file or directory")) << gone.error();

  auto removed = files->remove(tmp / "target");
  ASSERT_TRUE(removed);
  EXPECT_TRUE(*removed);
  // Removing what is not there succeeds with false. Callers can tell "nothing to do" from a real
  // failure, which is the outer error.
  auto again = files->remove(tmp / "target");
  ASSERT_TRUE(again);
  EXPECT_FALSE(*again);
  EXPECT_FALSE(files->remove(tmp.path()));  // a directory is not a file to unlink
  EXPECT_EQ(files->process_id(), static_cast<long>(::getpid()));
}

TEST(posix_atomic_write, replaces_the_file_and_leaves_only_it_behind) {
  temp_dir tmp;
  auto files = platform::make_file_system();
  const std::string dir = tmp / "data/app";
  // Neither data nor data/app exists yet, so the first write also has to create them, with the
  // private mode checked at the end. The second write meets an existing file and has to replace
  // it.
  ASSERT_TRUE(write_file_atomically(*files, dir, "device.json", "first"));
  ASSERT_TRUE(write_file_atomically(*files, dir, "device.json", "second, longer"));
  EXPECT_EQ(files->read_file(dir + "/device.json")->value(), "second, longer");
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"device.json"});
  EXPECT_EQ(mode_of(dir + "/device.json"), 0600u);
  EXPECT_EQ(mode_of(dir), 0700u);
}

TEST(posix_atomic_write, a_rename_that_keeps_failing_removes_the_temporary_file) {
  temp_dir tmp;
  auto files = platform::make_file_system();
  // A directory with content where the file should go: every rename fails.
  ASSERT_TRUE(files->create_directories(tmp / "device.json/inside"));
  // Writing the temporary file works, since the directory itself is writable; only the rename onto
  // device.json fails. The listing below then shows that the temporary file was cleared away on
  // this path too.
  auto done = write_file_atomically(*files, tmp.path(), "device.json", "bytes");
  ASSERT_FALSE(done);
  EXPECT_TRUE(ends_with(done.error(), ": Is a directory")) << done.error();
  EXPECT_EQ(names_in(tmp.path()), std::vector<std::string>{"device.json"});
}

// The short record of the pair. Parent and child build both records from these functions, so the
// expected values need no channel between the processes.
device::device_settings one_record() {
  device::device_settings s;
  s.receipt_printer = "XP-80";
  s.paper_width_mm = 80;
  s.drawer_pin = device::drawer_pin_kind::pin2;
  return s;
}

// The long record: its names alone take more than 350 bytes, against a handful in one_record, and
// it sets different fields. A cut-off file or a short record written over a long one cannot equal
// either of them.
device::device_settings other_record() {
  device::device_settings s;
  s.receipt_printer = std::string(200, 'r');
  s.a4_printer = "طابعة المكتب الرئيسية " + std::string(150, 'a');
  s.paper_width_mm = 57.5;
  s.drawer_kick = device::drawer_kick_kind::manual;
  s.sign_out_on_close = true;
  return s;
}

// The child saves the two records in turn until it is killed; after every kill the file
// must be one whole record or the other. Temporary files of killed children may remain.
[[noreturn]] void save_until_killed(const std::string& dir) {
  auto files = platform::make_file_system();
  auto state = device::device_state::load(*files, dir);
  // _exit skips the exit handlers and stdio buffers that the forked child inherited from the test
  // runner, which would otherwise run or print twice. The codes 3, 4 and 5 tell the parent's
  // failure message which step ended the child.
  if (!state) ::_exit(3);
  // The parent kills within milliseconds. The limit matters only when the parent is gone, so that
  // an orphan does not go on writing for ever.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (unsigned n = 0;; ++n) {
    // Even n writes other_record, so a child's first save differs from the one_record the parent
    // stored at the start.
    if (!(*state)->set(n % 2 ? one_record() : other_record())) ::_exit(4);
    if (std::chrono::steady_clock::now() > give_up) ::_exit(5);
  }
}

TEST(posix_device_save, a_save_killed_at_any_moment_never_leaves_a_torn_file) {
  temp_dir tmp;
  const std::string dir = tmp / "data";
  auto files = platform::make_file_system();
  auto first = device::device_state::load(*files, dir);
  ASSERT_TRUE(first) << first.error();
  // This identity must survive every round: a load that took a damaged file for a new device would
  // show up as a changed id.
  const std::string id = (*first)->device_id();
  ASSERT_TRUE((*first)->set(one_record()));

  // The seed differs on each run to vary the delays, and is printed on failure so the same delays
  // can be tried again. The exact point of the kill still depends on scheduling.
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delay_us(0, 5000);
  for (int round = 0; round < 200; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_until_killed(dir);
    // From 0 to 5 ms, so the kill may land before the child has loaded anything, inside a save or
    // between two saves.
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting reaps the child and makes sure no writer is left when the file is read below.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only a child that was still saving counts. If it ended itself with _exit(3), the status
    // would print as 768 on Linux, and the round would have tested no interrupted save.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself: " << status;

    auto text = files->read_file(dir + "/device.json");
    // The file must exist in every round, even if the child died before its first save: the
    // parent's record or that of an earlier round is still there.
    ASSERT_TRUE(text && *text) << "seed " << seed << " round " << round;
    auto contents = device::read_device_file(**text);
    ASSERT_EQ(contents.device_id, id) << "seed " << seed << " round " << round << "\n" << **text;
    ASSERT_TRUE(contents.settings == one_record() || contents.settings == other_record())
        << "seed " << seed << " round " << round << "\n"
        << **text;
  }
  // Whatever was left, a new start reads the same device.
  auto again = device::device_state::load(*files, dir);
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)->device_id(), id);
  for (const auto& name : names_in(dir)) {
    // rfind with position 0 can match only at the start, so it serves as a prefix test. Leftovers
    // must be recognisable as temporary files of device.json; another name in the directory fails.
    EXPECT_TRUE(name == "device.json" || (name.rfind(".device.json.", 0) == 0 && ends_with(name, ".tmp"))) << name;
  }
}

}  // namespace
}  // namespace qalamor
