#pragma once
// Counts failed sign-ins per key (e-mail and address). After `max_failures` within `window`
// the key is refused for `lockout`; a success clears it. Kept in memory: a restart forgets.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace qalamor::server::auth {

class attempt_limiter {
 public:
  attempt_limiter(int max_failures, std::int64_t window_ms, std::int64_t lockout_ms);

  // Seconds to wait (at least 1) while the key is refused.
  std::optional<std::int64_t> retry_after(const std::string& key, std::int64_t now_ms);
  void record_failure(const std::string& key, std::int64_t now_ms);
  void clear(const std::string& key);

 private:
  struct entry {
    std::int64_t first_failure = 0;
    int failures = 0;
    std::int64_t locked_until = 0;
  };
  void prune(std::int64_t now_ms);

  int max_failures_;
  std::int64_t window_ms_;
  std::int64_t lockout_ms_;
  std::mutex mutex_;
  std::unordered_map<std::string, entry> entries_;
};

}  // namespace qalamor::server::auth
