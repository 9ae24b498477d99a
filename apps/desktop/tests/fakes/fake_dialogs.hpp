#pragma once
// Message boxes that answer at once, with the answer the test set, and remember what they
// were asked and on which thread.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/app.hpp"

namespace qalamor::testing {

class fake_dialogs final : public platform::dialogs {
 public:
  // Accept (true) or cancel (false); `decide`, when set, answers instead.
  bool answer = false;
  std::function<bool(const platform::confirm_request&)> decide;

  bool confirm_warning(const platform::confirm_request& request) override {
    std::function<bool(const platform::confirm_request&)> hook;
    bool fixed;
    {
      std::lock_guard lock(mutex_);
      asked_.push_back(request);
      threads_.push_back(std::this_thread::get_id());
      hook = decide;
      fixed = answer;
    }
    return hook ? hook(request) : fixed;
  }

  void close_all() override {}

  std::vector<platform::confirm_request> asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  std::vector<std::thread::id> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<platform::confirm_request> asked_;
  std::vector<std::thread::id> threads_;
};

}  // namespace qalamor::testing
