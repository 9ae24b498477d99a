#pragma once
// Files in memory behind platform::file_system: safe to share between threads, fails on
// demand per operation, and counts every call so a test can tell nothing was touched.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace qalamor::testing {

class fake_session_files final : public platform::file_system {
 public:
  // When set, that operation fails with this message and changes nothing.
  std::optional<std::string> read_failure, write_failure, replace_failure, remove_failure;

  result<void, std::string> create_directories(const std::string& dir) override {
    std::lock_guard lock(mutex_);
    ++calls_;
    dirs_.insert(dir);
    return {};
  }

  result<std::optional<std::string>, std::string> read_file(const std::string& path) override {
    std::lock_guard lock(mutex_);
    ++calls_;
    if (read_failure) return fail(*read_failure);
    auto it = files_.find(path);
    if (it == files_.end()) return std::optional<std::string>{};
    return std::optional<std::string>(it->second);
  }

  result<void, std::string> write_synced(const std::string& path, std::string_view bytes) override {
    std::lock_guard lock(mutex_);
    ++calls_;
    if (write_failure) return fail(*write_failure);
    files_[path] = std::string(bytes);
    return {};
  }

  result<void, std::string> replace(const std::string& from, const std::string& to) override {
    std::lock_guard lock(mutex_);
    ++calls_;
    if (replace_failure) return fail(*replace_failure);
    auto it = files_.find(from);
    if (it == files_.end()) return fail(std::string("No such file or directory"));
    std::string bytes = std::move(it->second);
    files_.erase(it);
    files_[to] = std::move(bytes);
    return {};
  }

  result<bool, std::string> remove(const std::string& path) override {
    std::lock_guard lock(mutex_);
    ++calls_;
    if (remove_failure) return fail(*remove_failure);
    return files_.erase(path) > 0;
  }

  long process_id() override { return 4242; }
  void sleep_for(std::chrono::milliseconds) override {}

  // Test side: not counted.
  std::optional<std::string> file(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  void put(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(bytes);
  }
  std::map<std::string, std::string> all() const {
    std::lock_guard lock(mutex_);
    return files_;
  }
  int calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::set<std::string> dirs_;
  int calls_ = 0;
};

}  // namespace qalamor::testing
