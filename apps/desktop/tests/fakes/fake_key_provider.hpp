#pragma once
// A credential store in memory: holds any secret (a wrong-length one too), fails on
// demand and counts the calls of each kind.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "secure/key_provider.hpp"

namespace qalamor::testing {

class fake_key_provider final : public secure::key_provider {
 public:
  struct calls {
    int get = 0;
    int set = 0;
    int remove = 0;
  };

  explicit fake_key_provider(std::optional<std::string> secret = std::nullopt) : secret_(std::move(secret)) {}

  // When set, that operation fails with this message and changes nothing.
  std::optional<std::string> get_failure, set_failure, remove_failure;

  result<std::optional<std::string>, std::string> get() override {
    std::lock_guard lock(mutex_);
    ++calls_.get;
    if (get_failure) return fail(*get_failure);
    return secret_;
  }

  result<void, std::string> set(std::string_view bytes) override {
    std::lock_guard lock(mutex_);
    ++calls_.set;
    if (set_failure) return fail(*set_failure);
    secret_ = std::string(bytes);
    return {};
  }

  result<void, std::string> remove() override {
    std::lock_guard lock(mutex_);
    ++calls_.remove;
    if (remove_failure) return fail(*remove_failure);
    secret_.reset();
    return {};
  }

  std::optional<std::string> secret() const {
    std::lock_guard lock(mutex_);
    return secret_;
  }
  void put(std::optional<std::string> secret) {
    std::lock_guard lock(mutex_);
    secret_ = std::move(secret);
  }
  calls counted() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> secret_;
  calls calls_;
};

}  // namespace qalamor::testing
