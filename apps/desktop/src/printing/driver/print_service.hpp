#pragma once
// Silent printing of one self-contained HTML document on a named queue through its driver:
// the document is served to a hidden print view from the "qprint" scheme, laid out at the
// paper's width, and printed with explicit paper settings. Jobs run one at a time.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/app.hpp"
#include "printing/driver/job_registry.hpp"
#include "printing/driver/paper.hpp"
#include "shared/result.hpp"

namespace qalamor::printing {

inline constexpr std::string_view print_scheme = "qprint";
inline constexpr std::string_view print_view_prefix = "print-";

struct print_error {
  std::string code;  // bad_paper, too_large, printer_not_found, load_timeout, print_failed, busy
  std::string detail;
};

// The current queue names, or the enumeration's error text.
using queue_lister = std::function<result<std::vector<std::string>, std::string>()>;

// First come, first served: jobs print in the order they asked for the lock.
class print_lock {
 public:
  void lock();
  void unlock();

 private:
  std::mutex mutex_;
  std::condition_variable turn_;
  std::uint64_t next_ = 0, serving_ = 0;
};

class print_service {
 public:
  struct timings {
    std::chrono::milliseconds load_wait{15000};
    std::chrono::milliseconds settle{350};
    std::chrono::milliseconds print_wait{60000};
  };

  print_service(platform::app& app, queue_lister queues, std::function<std::int64_t()> unix_ns, timings t);
  print_service(platform::app& app, queue_lister queues, std::function<std::int64_t()> unix_ns)
      : print_service(app, std::move(queues), std::move(unix_ns), timings{}) {}

  // Blocks its caller (a blocking worker) for the whole job; never call it on the event loop.
  result<void, print_error> print(const std::string& html, const paper& p, const std::string& printer);

  // The "qprint" scheme: a job's document, only to that job's hidden view.
  platform::scheme_response serve(const platform::scheme_request& request) const;

  // Keeps one hidden print view made and idle, so that a job only loads its document instead
  // of waiting for a new view and its browser process. Called once the main window shows; a
  // failed job's view is closed and made again the same way. Safe from any thread.
  void warm_up();

  const job_registry& jobs() const { return jobs_; }

 private:
  result<void, print_error> run_job(const std::string& html, const paper& p, const std::string& printer);
  std::string take_idle_view();
  void release_view(const std::string& label, const platform::print_view_spec& blank, bool healthy);

  platform::app& app_;
  queue_lister queues_;
  std::function<std::int64_t()> unix_ns_;
  timings timings_;
  job_registry jobs_;
  print_lock lock_;
  std::mutex counter_mutex_;
  std::uint64_t counter_ = 0;

  // The kept view: its label while idle (empty when there is none), whether one is being
  // made, whether a job holds one.
  std::mutex views_mutex_;
  std::string idle_view_;
  bool making_view_ = false;
  bool job_has_view_ = false;
  std::uint64_t views_made_ = 0;
};

}  // namespace qalamor::printing
