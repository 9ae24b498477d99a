#pragma once
// A system URL handler that records what it was given and fails on demand.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/app.hpp"

namespace qalamor::testing {

class fake_opener final : public platform::opener {
 public:
  // When set, every open fails with this message.
  std::optional<std::string> failure;

  result<void, std::string> open_url(const std::string& url) override {
    std::lock_guard lock(mutex_);
    opened_.push_back(url);
    if (failure) return fail(*failure);
    return {};
  }

  std::vector<std::string> opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;
};

}  // namespace qalamor::testing
