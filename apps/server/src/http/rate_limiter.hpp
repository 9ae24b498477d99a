#pragma once
// A count of events per key (a caller's address) in fixed windows: beyond `limit` within
// `window` the key is refused until the window ends. Kept in memory; a restart forgets.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace qalamor::server::http {

class rate_limiter {
 public:
  rate_limiter(int limit, std::int64_t window_ms);

  // Counts one event; nothing while allowed, else the whole seconds to wait (at least 1).
  std::optional<std::int64_t> take(const std::string& key, std::int64_t now_ms);
  // The same question without counting.
  std::optional<std::int64_t> refused(const std::string& key, std::int64_t now_ms);

 private:
  struct window {
    std::int64_t start = 0;
    int count = 0;
  };
  std::optional<std::int64_t> wait_of(const window& w, std::int64_t now_ms) const;
  void prune(std::int64_t now_ms);

  int limit_;
  std::int64_t window_ms_;
  std::mutex mutex_;
  std::unordered_map<std::string, window> windows_;
};

}  // namespace qalamor::server::http
