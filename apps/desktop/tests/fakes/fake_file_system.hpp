#pragma once
// An in-memory file system that records what was done to it, every wait included, and
// fails renames, writes, reads or directory creation on demand.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.hpp"

namespace qalamor::testing {

class fake_file_system final : public platform::file_system {
 public:
  // The next `failing_replaces` renames fail, each with its own message
  // ("rename failed #1", "#2", …) so that a test can tell which one came back.
  int failing_replaces = 0;
  // Every write_synced fails with this after storing the first half of the bytes, as a
  // write that stops part way would.
  std::optional<std::string> write_failure;
  std::optional<std::string> read_failure;
  std::optional<std::string> directory_failure;
  long pid = 4242;

  result<void, std::string> create_directories(const std::string& dir) override {
    std::lock_guard lock(mutex_);
    log_.push_back("mkdir " + dir);
    if (directory_failure) return fail(*directory_failure);
    for (std::size_t i = 1; i <= dir.size(); ++i) {
      if (i == dir.size() || dir[i] == '/') dirs_.insert(dir.substr(0, i));
    }
    return {};
  }

  result<std::optional<std::string>, std::string> read_file(const std::string& path) override {
    std::lock_guard lock(mutex_);
    log_.push_back("read " + path);
    if (read_failure) return fail(*read_failure);
    auto it = files_.find(path);
    if (it == files_.end()) return std::optional<std::string>();
    return std::optional<std::string>(it->second);
  }

  result<void, std::string> write_synced(const std::string& path, std::string_view bytes) override {
    std::lock_guard lock(mutex_);
    log_.push_back("write " + path);
    if (!dirs_.count(parent_of(path))) return fail(path + ": no such directory");
    if (write_failure) {
      files_[path] = std::string(bytes.substr(0, bytes.size() / 2));
      return fail(*write_failure);
    }
    files_[path] = std::string(bytes);
    return {};
  }

  result<void, std::string> replace(const std::string& from, const std::string& to) override {
    std::lock_guard lock(mutex_);
    log_.push_back("replace " + from + " " + to);
    if (failing_replaces > 0) {
      --failing_replaces;
      return fail("rename failed #" + std::to_string(++replace_failures_));
    }
    auto it = files_.find(from);
    if (it == files_.end()) return fail(from + ": no such file");
    files_[to] = std::move(it->second);
    files_.erase(it);
    return {};
  }

  result<bool, std::string> remove(const std::string& path) override {
    std::lock_guard lock(mutex_);
    log_.push_back("remove " + path);
    return files_.erase(path) > 0;
  }

  long process_id() override {
    std::lock_guard lock(mutex_);
    return pid;
  }

  void sleep_for(std::chrono::milliseconds duration) override {
    std::lock_guard lock(mutex_);
    sleeps_.push_back(duration);
  }

  // For setting up and checking; safe while other threads use the fake.
  void put(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    dirs_.insert(parent_of(path));
    files_[path] = std::move(bytes);
  }
  std::optional<std::string> file(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> files() const {
    std::lock_guard lock(mutex_);
    return files_;
  }
  std::vector<std::chrono::milliseconds> sleeps() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
  }
  std::vector<std::string> log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  // How many operations of one kind ("write", "replace", …) were made.
  std::size_t count(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& entry : log_) n += entry.rfind(kind + " ", 0) == 0;
    return n;
  }

 private:
  static std::string parent_of(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  }

  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::set<std::string> dirs_{"."};
  std::vector<std::chrono::milliseconds> sleeps_;
  std::vector<std::string> log_;
  int replace_failures_ = 0;
};

}  // namespace qalamor::testing
