#pragma once
// An HTTP client with a fixed answer per URL that records every request.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/http_client.hpp"

namespace qalamor::testing {

class fake_http_client final : public platform::http_client {
 public:
  // Runs inside every get(), before it answers; lets a test watch calls overlap.
  std::function<void()> during;

  void answer(const std::string& url, long status, std::string body = "") {
    std::lock_guard lock(mutex_);
    answers_.insert_or_assign(url, result<platform::http_response>(platform::http_response{status, std::move(body)}));
  }
  void refuse(const std::string& url, std::string code, std::string detail) {
    std::lock_guard lock(mutex_);
    answers_.insert_or_assign(url, result<platform::http_response>(error{std::move(code), std::move(detail)}));
  }

  result<platform::http_response> get(const platform::http_request& request) override {
    std::function<void()> hook;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      hook = during;
    }
    if (hook) hook();
    std::lock_guard lock(mutex_);
    auto it = answers_.find(request.url);
    if (it == answers_.end()) return error{"network", "Couldn't connect to server"};
    return it->second;
  }

  std::vector<platform::http_request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, result<platform::http_response>> answers_;
  std::vector<platform::http_request> requests_;
};

}  // namespace qalamor::testing
