#pragma once
// A spooler with a fixed queue list that records every raw job and fails on demand.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/spooler.hpp"

namespace qalamor::testing {

class fake_spooler final : public platform::spooler {
 public:
  struct raw_job {
    std::string queue;
    std::string document_name;
    std::string bytes;
  };

  std::vector<platform::printer_queue> queues;
  // When set, list() fails with this message.
  std::optional<std::string> list_failure;
  // When set, send_raw() records the job and then fails with this.
  std::optional<platform::raw_failure> send_failure;

  static platform::printer_queue queue(const std::string& name, std::string port = "socket://127.0.0.1:9100",
                                       bool is_default = false) {
    return {name, name, std::move(port), "Local Raw Printer", is_default};
  }

  result<std::vector<platform::printer_queue>, std::string> list() override {
    std::lock_guard lock(mutex_);
    ++list_calls_;
    if (list_failure) return fail(*list_failure);
    return queues;
  }

  result<void, platform::raw_failure> send_raw(const std::string& queue, std::string_view document_name,
                                               std::string_view bytes) override {
    std::lock_guard lock(mutex_);
    sent_.push_back({queue, std::string(document_name), std::string(bytes)});
    if (send_failure) return fail(*send_failure);
    return {};
  }

  std::vector<raw_job> sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }
  int list_calls() const {
    std::lock_guard lock(mutex_);
    return list_calls_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<raw_job> sent_;
  int list_calls_ = 0;
};

}  // namespace qalamor::testing
