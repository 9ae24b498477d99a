/*
 * Limits concurrent hashing by counting free slots, which tickets take and give back.
 */
#include "auth/hash_gate.hpp"

namespace qalamor::server::auth {

hash_gate::hash_gate(int slots, std::chrono::milliseconds wait) : wait_(wait), free_(slots < 1 ? 1 : slots) {}

hash_gate::ticket& hash_gate::ticket::operator=(ticket&& other) noexcept {
  // Without this check, self-assignment would give the slot back and lose it.
  if (this != &other) {
    if (gate_) gate_->leave();
    gate_ = other.gate_;
    other.gate_ = nullptr;
  }
  return *this;
}

hash_gate::ticket::~ticket() {
  if (gate_) gate_->leave();
}

hash_gate::ticket hash_gate::enter() {
  std::unique_lock lock(mutex_);
  if (!freed_.wait_for(lock, wait_, [&] { return free_ > 0; })) return ticket{};
  --free_;
  return ticket{this};
}

void hash_gate::leave() {
  {
    std::lock_guard lock(mutex_);
    ++free_;
  }
  // Notified after unlocking, so the woken thread need not wait for the mutex.
  freed_.notify_one();
}

}  // namespace qalamor::server::auth
