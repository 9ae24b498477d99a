// The key provider and the session store against a real Secret Service: run through
// with_keyring.py, which starts a throw-away unlocked gnome-keyring. Without it every test
// here skips, so that nobody's own keyring is ever written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "secure/session_store.hpp"

// POSIX leaves it to the program to declare this variable. run_child copies the environment from
// it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using qalamor::platform::make_file_system;
using qalamor::platform::make_key_provider;
using qalamor::secure::session_store;

const std::string service = "com.velmar.qalamor.desktop";

// GTEST_SKIP returns from the function it stands in, so this has to be a macro: inside a helper
// function it would leave only the helper. The do/while makes it a single statement.
#define REQUIRE_TEST_KEYRING()                                                               \
  do {                                                                                       \
    if (!std::getenv("QALAMOR_TEST_KEYRING")) GTEST_SKIP() << "run through with_keyring.py"; \
  } while (0)

// The process id keeps test runs that share a keyring apart. Within one process the same word
// gives the same account, which is how the round-trip test opens its credential a second time.
std::string test_account(const char* what) { return std::string("test-") + what + "-" + std::to_string(getpid()); }

// A fixed 32-byte key full of awkward values. The formula gives 11 for i = 0 and 84 for i = 1; the
// positions set afterwards override it. NULs would cut a C string short, the last one even at the
// very end.
std::string key_bytes() {
  std::string key;
  for (int i = 0; i < 32; ++i) key.push_back(static_cast<char>((i * 73 + 11) & 0xFF));
  key[0] = key[13] = key[31] = '\0';  // NULs at the start, inside and at the end
  // 0xFF occurs nowhere in valid UTF-8, so a path that handles the secret as text would reject or
  // change it.
  key[7] = '\xFF';
  key[8] = '\x80';
  return key;
}

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Removes the credential whatever the test did.
struct credential_guard {
  std::unique_ptr<qalamor::secure::key_provider> keys;
  ~credential_guard() {
    // A destructor cannot return the outcome, so it is dropped. Cleaning up here also covers an
    // ASSERT that leaves the test early.
    if (keys) (void)keys->remove();
  }
};

TEST(secret_key_provider, round_trips_32_binary_bytes) {
  REQUIRE_TEST_KEYRING();
  credential_guard guard{make_key_provider(service, test_account("round-trip"))};
  auto& keys = *guard.keys;
  const std::string key = key_bytes();
  auto stored = keys.set(key);
  ASSERT_TRUE(stored) << stored.error();
  auto got = keys.get();
  ASSERT_TRUE(got) << got.error();
  ASSERT_TRUE(got->has_value());
  EXPECT_EQ(**got, key);
  EXPECT_EQ((*got)->size(), 32u);
  // Another provider for the same names (a later process, in effect) finds the same secret.
  auto again = make_key_provider(service, test_account("round-trip"))->get();
  ASSERT_TRUE(again && again->has_value());
  EXPECT_EQ(**again, key);
}

TEST(secret_key_provider, set_replaces_the_secret) {
  REQUIRE_TEST_KEYRING();
  credential_guard guard{make_key_provider(service, test_account("replace"))};
  auto& keys = *guard.keys;
  // The lengths go from 5 to 32 and then stay at 32, so both a longer secret and one of equal
  // length must fully replace the one before. No remove happens in between.
  for (const std::string& secret : {std::string("short"), key_bytes(), std::string(32, 'z')}) {
    ASSERT_TRUE(keys.set(secret));
    auto got = keys.get();
    ASSERT_TRUE(got && got->has_value());
    EXPECT_EQ(**got, secret);
  }
}

TEST(secret_key_provider, removed_is_none_and_removing_none_succeeds) {
  REQUIRE_TEST_KEYRING();
  auto keys = make_key_provider(service, test_account("remove"));
  auto before = keys->get();
  // No credential is a success with an empty value. session_store needs that difference between
  // "no key yet" and "the keyring cannot be reached".
  ASSERT_TRUE(before) << before.error();
  EXPECT_FALSE(before->has_value());
  ASSERT_TRUE(keys->set(key_bytes()));
  auto removed = keys->remove();
  ASSERT_TRUE(removed) << removed.error();
  auto got = keys->get();
  ASSERT_TRUE(got) << got.error();
  EXPECT_FALSE(got->has_value());
  removed = keys->remove();
  EXPECT_TRUE(removed) << removed.error();
}

TEST(secret_key_provider, service_and_account_both_name_the_credential) {
  REQUIRE_TEST_KEYRING();
  const std::string account = test_account("names");
  credential_guard guard{make_key_provider(service, account)};
  ASSERT_TRUE(guard.keys->set(key_bytes()));
  // Each pair changes only one half of the name, so a lookup that ignored the service or the
  // account would find the stored key and fail here.
  for (auto [svc, acct] : {std::pair{service, account + "-other"}, std::pair{service + ".other", account}}) {
    SCOPED_TRACE(svc + " / " + acct);
    auto got = make_key_provider(svc, acct)->get();
    ASSERT_TRUE(got) << got.error();
    EXPECT_FALSE(got->has_value());
  }
  // Removing a neighbour leaves this one alone.
  ASSERT_TRUE(make_key_provider(service, account + "-other")->remove());
  auto got = guard.keys->get();
  ASSERT_TRUE(got && got->has_value());
}

// The session store across processes: this binary runs itself as the second process.
// Parent and child meet through QALAMOR_SESSION_CHILD (the data directory) and a report
// file in it; the child's part is the secret_session_child test below.
constexpr const char* child_dir_variable = "QALAMOR_SESSION_CHILD";
constexpr const char* child_mode_variable = "QALAMOR_SESSION_CHILD_MODE";

struct child_outcome {
  int status = -1;
  std::string report;
  std::string output;
};

// Runs this same binary again, filtered to the child test, and waits for it. The child gets its
// directory and mode through the environment and answers through child-report.txt, while its
// console output goes to a log for failure messages. dir must exist beforehand, since the log is
// created in it. extra_env comes last and so overrides inherited variables.
child_outcome run_child(const fs::path& dir, const std::string& mode, std::vector<std::string> extra_env = {}) {
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
  env_strings.push_back(std::string(child_dir_variable) + "=" + dir.string());
  env_strings.push_back(std::string(child_mode_variable) + "=" + mode);
  for (auto& e : extra_env) env_strings.push_back(std::move(e));
  // envp holds pointers into env_strings, so that vector must be complete before this loop: a
  // later push_back could move the strings and leave the pointers dangling.
  std::vector<char*> envp;
  for (auto& e : env_strings) {
    // A later entry of the same name wins: drop the earlier one.
    auto name = e.substr(0, e.find('=') + 1);
    // The name includes its equals sign, so "QALAMOR_SESSION_CHILD=" does not also drop
    // "QALAMOR_SESSION_CHILD_MODE=".
    std::erase_if(envp, [&](char* p) { return std::string_view(p).starts_with(name); });
    envp.push_back(e.data());
  }
  envp.push_back(nullptr);

  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=secret_session_child.*";
  char* argv[] = {self.data(), filter.data(), nullptr};
  const fs::path log = dir / "child-output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the order they were added: stdout must already point at the log when stderr
  // is duplicated from it.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  child_outcome out;
  int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    out.output = "posix_spawn failed";
    return out;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gives -1, which no exit code can equal, so it is never taken for a
  // normal end.
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  out.report = read_text(dir / "child-report.txt");
  out.output = read_text(log);
  return out;
}

// Turns the three outcomes into distinct texts that fit a report line: an error, no session, or
// the session text. The first star opens the result, the second the optional.
std::string describe(const qalamor::result<std::optional<std::string>, std::string>& got) {
  if (!got) return "error: " + got.error();
  return got->has_value() ? "text: " + **got : "null";
}

std::string describe(const qalamor::result<void, std::string>& done) { return done ? "ok" : "error: " + done.error(); }

struct secret_session_store : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    REQUIRE_TEST_KEYRING();
    const char* data = std::getenv("XDG_DATA_HOME");
    ASSERT_TRUE(data);
    dir = fs::path(data) / ("session-store-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
  }
  // GoogleTest calls TearDown even when SetUp skipped. dir is still empty then, and there is
  // nothing to delete.
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
};

TEST_F(secret_session_store, a_session_saved_by_one_process_is_read_by_another) {
  // The names the host itself uses; the keyring is a throw-away one.
  credential_guard guard{make_key_provider(service, std::string(qalamor::secure::session_key_account))};
  // Starts without a key, so the 32-byte key found further down must have been made by store.set
  // itself.
  ASSERT_TRUE(guard.keys->remove());
  auto files = make_file_system();
  session_store store(*files, dir.string(), *guard.keys);
  const std::string text = R"({"access_token":"a.b.c","user":"سلمى"})";
  auto saved = store.set(text);
  ASSERT_TRUE(saved) << saved.error();

  const std::string on_disk = read_text(dir / "session.bin");
  // The stored form adds 28 bytes to the text. size() counts UTF-8 bytes: this text has 42, the
  // four Arabic letters taking two each, so the file has 70.
  EXPECT_EQ(on_disk.size(), 28 + text.size());
  EXPECT_EQ(on_disk.find("access_token"), std::string::npos);
  auto key = guard.keys->get();
  ASSERT_TRUE(key && key->has_value());
  EXPECT_EQ((*key)->size(), 32u);

  auto child = run_child(dir, "round-trip");
  // A skipped child also exits with 0, so the status alone does not show that it did its part; the
  // report compared next does.
  ASSERT_EQ(child.status, 0) << child.output;
  EXPECT_EQ(child.report, "text: " + text) << child.output;
  // And back: the child saved its own text, under the same key.
  EXPECT_EQ(describe(store.get()), "text: written by the second process");
  auto key_after = guard.keys->get();
  ASSERT_TRUE(key_after && key_after->has_value());
  EXPECT_EQ(**key_after, **key) << "the second process reused the key";
}

TEST_F(secret_session_store, without_a_secret_service_only_existing_files_fail) {
  // A bus that is not there: what a session without a keyring looks like.
  fs::create_directories(dir);
  // The address names a socket that does not exist. It replaces the inherited bus address, so the
  // child cannot reach the running keyring by accident.
  auto child = run_child(dir, "no-bus", {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir / "no-bus").string()});
  ASSERT_EQ(child.status, 0) << child.output;
  std::istringstream lines(child.report);
  // Four lines, read in the order in which the child's no-bus branch writes them. A change on one
  // side needs the same change on the other.
  std::string set_line, get_empty_line, get_file_line, file_line;
  std::getline(lines, set_line);
  std::getline(lines, get_empty_line);
  std::getline(lines, get_file_line);
  std::getline(lines, file_line);
  EXPECT_EQ(set_line.rfind("set error: keystore: ", 0), 0u) << set_line;
  EXPECT_EQ(get_empty_line, "get null") << "no file: the keystore is not asked";
  EXPECT_EQ(get_file_line.rfind("get error: keystore: ", 0), 0u) << get_file_line;
  EXPECT_EQ(file_line, "file kept");
}

// The second process of the two tests above; skipped unless they started it.
TEST(secret_session_child, acts_for_the_parent) {
  const char* dir_text = std::getenv(child_dir_variable);
  const char* mode_text = std::getenv(child_mode_variable);
  if (!dir_text || !mode_text) GTEST_SKIP() << "started only by secret_session_store";
  const fs::path dir = dir_text;
  const std::string mode = mode_text;
  auto files = make_file_system();
  auto keys = make_key_provider(service, std::string(qalamor::secure::session_key_account));
  // Same service, account and directory as in the parent, so both processes work on one file and
  // one key.
  session_store store(*files, dir.string(), *keys);
  std::ofstream report(dir / "child-report.txt", std::ios::binary | std::ios::trunc);
  if (mode == "round-trip") {
    // Must come before the set below, which overwrites the text the parent saved.
    report << describe(store.get());
    auto saved = store.set("written by the second process");
    ASSERT_TRUE(saved) << saved.error();
  } else if (mode == "no-bus") {
    report << "set " << describe(store.set("x")) << "\n";
    // The failed set must have left no session.bin behind, so this get has nothing to decrypt and
    // answers null without a key.
    report << "get " << describe(store.get()) << "\n";
    const std::string foreign(40, '\x01');
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the next get reads it.
    std::ofstream(dir / "session.bin", std::ios::binary) << foreign;
    report << "get " << describe(store.get()) << "\n";
    report << (read_text(dir / "session.bin") == foreign ? "file kept" : "file changed") << "\n";
  } else {
    // The failed test makes the child exit with a non-zero code, which the parent's status check
    // reports along with the log.
    FAIL() << "unknown mode " << mode;
  }
}

}  // namespace
