/*
 * Lets print code run without a window system or a printer. View calls record what was asked under
 * mutex, then queue their loaded and settled reports on the loop thread, or withhold them to
 * imitate a page that hangs. print_view instead answers straight away on the calling thread.
 * Window calls only give fixed answers. Neither mutex nor queue_mutex_ is held while a callback
 * runs, so callbacks may call back into the app.
 */
#pragma once
// platform::app for tests: posted work runs in order on one thread of its own, standing in
// for the event loop; print views load and print as each test says.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/app.hpp"

namespace qalamor::testing {

class fake_app final : public platform::app {
 public:
  enum class load { at_once, never };
  enum class settle { at_once, never };
  enum class print { succeed, printer_unavailable, fail, never };

  // The modes are read without a lock, so set them before work starts. With load_mode at never,
  // settled is not reported either, whatever settle_mode says.
  load load_mode = load::at_once;
  settle settle_mode = settle::at_once;
  print print_mode = print::succeed;
  std::string print_failure = "boom";

  // Guards the records below; a test holds it while reading them if work may still be running.
  std::mutex mutex;
  std::vector<platform::print_view_spec> created;
  std::vector<std::pair<std::string, platform::print_view_spec>> loaded;  // (view it went to, what)
  std::vector<platform::print_settings> printed;
  std::vector<std::string> closed;
  // most_open_views is a high mark: opening two views and closing one leaves it at 2 while
  // open_views drops to 1.
  int open_views = 0, most_open_views = 0;

  fake_app() : loop_([this] { run_loop(); }) {}
  ~fake_app() override {
    {
      std::lock_guard lock(queue_mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    loop_.join();
  }

  result<void> register_scheme(const std::string&, platform::scheme_handler, bool) override { return ok; }
  result<void> create_window(const platform::window_spec&, platform::view_hooks) override { return ok; }
  bool has_window(const std::string&) override { return false; }
  std::optional<bool> is_visible(const std::string&) override { return std::nullopt; }
  void show(const std::string&) override {}
  void focus(const std::string&) override {}
  std::optional<platform::window_geometry> geometry(const std::string&) override { return std::nullopt; }
  void on_window_closing(std::function<void(const std::string&)>) override {}
  int run() override { return 0; }
  void quit() override {}

  result<void> create_print_view(const platform::print_view_spec& wanted, platform::print_view_events events) override {
    {
      std::lock_guard lock(mutex);
      created.push_back(wanted);
      views.push_back(wanted.label);
      most_open_views = std::max(most_open_views, ++open_views);
    }
    report(std::move(events));
    return ok;
  }

  result<void> load_print_view(const std::string& label, const platform::print_view_spec& wanted,
                               platform::print_view_events events) override {
    {
      std::lock_guard lock(mutex);
      // Reuses an open view: its entry takes the new label, so later calls must use that one, and
      // open_views does not change. An unknown label returns an error and reports no events.
      auto it = std::find(views.begin(), views.end(), label);
      if (it == views.end()) return error{"no_print_view", label};
      *it = wanted.label;
      loaded.emplace_back(label, wanted);
    }
    report(std::move(events));
    return ok;
  }

  // Labels of the views open now.
  std::vector<std::string> views;

  void print_view(const std::string&, const platform::print_settings& settings,
                  std::function<void(platform::print_outcome)> done) override {
    {
      std::lock_guard lock(mutex);
      printed.push_back(settings);
    }
    using kind = platform::print_outcome::kind;
    // With never, done is dropped without being called, like a printer that does not answer.
    switch (print_mode) {
      case print::succeed: done({kind::succeeded, {}}); break;
      case print::printer_unavailable: done({kind::printer_unavailable, {}}); break;
      case print::fail: done({kind::failed, print_failure}); break;
      case print::never: break;
    }
  }

  void close_view(const std::string& label) override {
    std::lock_guard lock(mutex);
    auto it = std::find(views.begin(), views.end(), label);
    // Closing an unknown or already closed label does nothing, so open_views cannot fall below
    // zero.
    if (it == views.end()) return;
    views.erase(it);
    closed.push_back(label);
    --open_views;
  }

  void post(std::function<void()> fn) override {
    {
      std::lock_guard lock(queue_mutex_);
      queue_.push_back(std::move(fn));
    }
    wake_.notify_one();
  }

  // Waits until everything posted so far has run.
  void drain() {
    // Works because the queue is first in, first out on one thread: once this marker runs, earlier
    // work is done. Work posted after the marker is not waited for, and calling this from the loop
    // thread would spin forever.
    std::atomic<bool> done{false};
    post([&] { done = true; });
    while (!done) std::this_thread::yield();
  }

 private:
  void report(platform::print_view_events events) {
    if (load_mode != load::at_once || !events.loaded) return;
    post([this, events = std::move(events)] {
      events.loaded();
      // Follows loaded within the same job, so no other posted work can come between the two.
      if (settle_mode == settle::at_once && events.settled) events.settled();
    });
  }

  void run_loop() {
    for (;;) {
      std::function<void()> fn;
      {
        std::unique_lock lock(queue_mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // An empty queue here means stopping, so work still queued at destruction runs before the
        // thread ends.
        if (queue_.empty()) return;
        fn = std::move(queue_.front());
        queue_.pop_front();
      }
      // Runs outside the lock so that fn can post more work.
      fn();
    }
  }

  std::mutex queue_mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  // Declared last, so the queue, lock and flag exist before the thread starts using them.
  std::thread loop_;
};

}  // namespace qalamor::testing
