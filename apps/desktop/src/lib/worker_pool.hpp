#pragma once
// A small fixed pool of threads for command bodies and blocking work, and a one-shot
// channel for handing one value back with a deadline.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qalamor {

class worker_pool {
 public:
  explicit worker_pool(std::size_t threads);
  ~worker_pool();
  worker_pool(const worker_pool&) = delete;
  worker_pool& operator=(const worker_pool&) = delete;

  // Never runs `job` on the caller's thread. Jobs queued after shutdown are dropped.
  void submit(std::function<void()> job);

 private:
  void loop();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

// One value, sent at most once, received at most once.
template <class T>
class oneshot {
  struct slot {
    std::mutex mutex;
    std::condition_variable ready;
    std::optional<T> value;
  };

 public:
  oneshot() : slot_(std::make_shared<slot>()) {}

  void send(T value) const {
    {
      std::lock_guard lock(slot_->mutex);
      if (slot_->value) return;
      slot_->value = std::move(value);
    }
    slot_->ready.notify_all();
  }

  // nullopt when the deadline passes first.
  std::optional<T> receive_until(std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(slot_->mutex);
    if (!slot_->ready.wait_until(lock, deadline, [&] { return slot_->value.has_value(); })) return std::nullopt;
    return std::move(slot_->value);
  }

  std::optional<T> receive_for(std::chrono::milliseconds timeout) const {
    return receive_until(std::chrono::steady_clock::now() + timeout);
  }

 private:
  std::shared_ptr<slot> slot_;
};

}  // namespace qalamor
