/*
 * Counts events per key in windows that open with a key's first event and end a fixed time later.
 * take and refused lock the mutex and share wait_of for the decision; only take creates, resets or
 * counts a window.
 */
#include "http/rate_limiter.hpp"

namespace qalamor::server::http {

rate_limiter::rate_limiter(int limit, std::int64_t window_ms) : limit_(limit), window_ms_(window_ms) {}

std::optional<std::int64_t> rate_limiter::wait_of(const window& w, std::int64_t now_ms) const {
  if (now_ms - w.start >= window_ms_ || w.count < limit_) return std::nullopt;
  // Rounds up to whole seconds: 29500 ms left gives (29500 + 999) / 1000 = 30.
  return std::max<std::int64_t>(1, (w.start + window_ms_ - now_ms + 999) / 1000);
}

// The caller must hold the mutex.
void rate_limiter::prune(std::int64_t now_ms) {
  if (windows_.size() < 4096) return;
  for (auto it = windows_.begin(); it != windows_.end();)
    it = now_ms - it->second.start >= window_ms_ ? windows_.erase(it) : std::next(it);
}

std::optional<std::int64_t> rate_limiter::take(const std::string& key, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  prune(now_ms);
  auto& w = windows_[key];
  if (now_ms - w.start >= window_ms_) w = {now_ms, 0};
  // A refused event is not counted and does not lengthen the wait.
  if (auto wait = wait_of(w, now_ms)) return wait;
  ++w.count;
  return std::nullopt;
}

std::optional<std::int64_t> rate_limiter::refused(const std::string& key, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  const auto it = windows_.find(key);
  if (it == windows_.end()) return std::nullopt;
  return wait_of(it->second, now_ms);
}

}  // namespace qalamor::server::http
