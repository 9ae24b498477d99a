#pragma once
// An installer that keeps what it was handed and fails on demand.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/installer.hpp"

namespace qalamor::testing {

class fake_installer final : public platform::installer {
 public:
  std::optional<error> failure;

  result<void> install(std::string_view artifact) override {
    std::lock_guard lock(mutex_);
    installed_.emplace_back(artifact);
    if (failure) return *failure;
    return ok;
  }

  std::vector<std::string> installed() const {
    std::lock_guard lock(mutex_);
    return installed_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> installed_;
};

}  // namespace qalamor::testing
