#pragma once
// A few slots for password hashing. Each scrypt hash holds tens of MiB for its run, so that
// many sign-ins at once would take the machine's memory; a caller waits a bounded time for a
// slot and is otherwise told to come back.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qalamor::server::auth {

class hash_gate {
 public:
  hash_gate(int slots, std::chrono::milliseconds wait);

  // A held slot, given back when it goes out of scope; false when none freed within the wait.
  class ticket {
   public:
    ticket() = default;
    explicit ticket(hash_gate* gate) : gate_(gate) {}
    ticket(ticket&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
    ticket& operator=(ticket&& other) noexcept;
    ticket(const ticket&) = delete;
    ticket& operator=(const ticket&) = delete;
    ~ticket();
    explicit operator bool() const { return gate_ != nullptr; }

   private:
    hash_gate* gate_ = nullptr;
  };

  ticket enter();

 private:
  void leave();

  std::chrono::milliseconds wait_;
  std::mutex mutex_;
  std::condition_variable freed_;
  int free_;
};

}  // namespace qalamor::server::auth
