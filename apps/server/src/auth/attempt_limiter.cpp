/*
 * Tracks failures and lockouts per key under one mutex, with the caller supplying the time.
 */
#include "auth/attempt_limiter.hpp"

namespace qalamor::server::auth {

namespace {
constexpr std::size_t prune_above = 10000;  // keys kept before stale ones are dropped
}

attempt_limiter::attempt_limiter(int max_failures, std::int64_t window_ms, std::int64_t lockout_ms)
    : max_failures_(max_failures < 1 ? 1 : max_failures), window_ms_(window_ms), lockout_ms_(lockout_ms) {}

std::optional<std::int64_t> attempt_limiter::retry_after(const std::string& key, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(key);
  if (it == entries_.end() || it->second.locked_until <= now_ms) return std::nullopt;
  // Rounds up to whole seconds: 1 ms left gives 1, and 1001 ms gives 2.
  return (it->second.locked_until - now_ms + 999) / 1000;
}

void attempt_limiter::record_failure(const std::string& key, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  // Pruning comes before the entry is looked up, as it could erase the entry that e refers to.
  if (entries_.size() > prune_above) prune(now_ms);
  entry& e = entries_[key];
  // The window starts at the first failure and does not slide with later ones.
  if (e.failures == 0 || now_ms - e.first_failure >= window_ms_) {
    e.first_failure = now_ms;
    e.failures = 0;
  }
  if (++e.failures >= max_failures_) {
    e.locked_until = now_ms + lockout_ms_;
    // Counting starts afresh after a lockout.
    e.failures = 0;
  }
}

void attempt_limiter::clear(const std::string& key) {
  std::lock_guard lock(mutex_);
  entries_.erase(key);
}

// The caller must hold mutex_.
void attempt_limiter::prune(std::int64_t now_ms) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const bool stale = it->second.locked_until <= now_ms && now_ms - it->second.first_failure >= window_ms_;
    it = stale ? entries_.erase(it) : std::next(it);
  }
}

}  // namespace qalamor::server::auth
