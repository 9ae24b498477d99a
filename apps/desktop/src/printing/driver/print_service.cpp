/*
 * Prints HTML documents one at a time through a hidden view, blocking the caller while the view is
 * driven on the event loop. A job takes its turn, registers its document, has a view load it
 * through serve(), waits for it to load and settle, and then prints. Cleanup drops the document,
 * parks the view on a blank page or closes it, and only then lets the next job in. A parked view
 * saves the next job from making one, and warm_up() makes a spare when there is none.
 */
#include "printing/driver/print_service.hpp"

#include <algorithm>
#include <utility>

#include "assets/content_policy.hpp"
#include "lib/worker_pool.hpp"

namespace qalamor::printing {
namespace {

print_error failed(std::string detail) { return {"print_failed", std::move(detail)}; }

platform::scheme_response not_found() {
  return {404, "text/plain; charset=utf-8", {{"Content-Type", "text/plain; charset=utf-8"}}, "not found"};
}

std::string path_only(std::string_view path) {
  auto end = path.find_first_of("?#");
  return std::string(path.substr(0, end));
}

}  // namespace

// Tickets give the order: with next_ at 3 and serving_ at 1, a new caller draws 3 and sleeps until
// two unlocks have brought serving_ to 3.
void print_lock::lock() {
  std::unique_lock guard(mutex_);
  const std::uint64_t ticket = next_++;
  turn_.wait(guard, [&] { return serving_ == ticket; });
}

void print_lock::unlock() {
  {
    std::lock_guard guard(mutex_);
    ++serving_;
  }
  // All waiters share one condition variable, so waking just one could pick a ticket whose turn
  // has not come and leave the right one asleep.
  turn_.notify_all();
}

print_service::print_service(platform::app& app, queue_lister queues, std::function<std::int64_t()> unix_ns, timings t)
    : app_(app), queues_(std::move(queues)), unix_ns_(std::move(unix_ns)), timings_(t) {}

result<void, print_error> print_service::print(const std::string& html, const paper& p, const std::string& printer) {
  // Checked before the lock, so an unknown printer fails without queueing behind other jobs.
  auto names = queues_();
  if (!names) return failed(names.error());
  if (std::find(names->begin(), names->end(), printer) == names->end()) return print_error{"printer_not_found", {}};
  return run_job(html, p, printer);
}

result<void, print_error> print_service::run_job(const std::string& html, const paper& p, const std::string& printer) {
  if (!paper_ok(p)) return print_error{"bad_paper", {}};
  if (html.size() > max_html_bytes) return print_error{"too_large", {}};

  lock_.lock();
  std::string id;
  {
    std::lock_guard guard(counter_mutex_);
    id = make_job_id(unix_ns_(), ++counter_);
  }
  const std::string label = std::string(print_view_prefix) + id;
  // Must come before the view loads, since serve() answers 404 for an id that is not registered.
  jobs_.put(id, std::make_shared<const std::string>(html));

  platform::print_view_spec wanted;
  wanted.label = label;
  wanted.url = std::string(print_scheme) + "://localhost/job/" + id;
  // An 80 mm paper gives 96 * 80 / 25.4 = 302.4, so 302 pixels.
  wanted.width = print_view_width_px(p.width_mm);
  wanted.height = print_view_height_px;
  const std::string reuse = take_idle_view();

  // Whatever happens from here on: the entry goes, the view is emptied and kept after a
  // printed job or closed after any failure, and the lock is released.
  struct cleanup {
    print_service& self;
    const std::string& id;
    const platform::print_view_spec& wanted;
    bool healthy = false;
    // The view goes back before the lock opens, so the next job finds it idle and queues its load
    // behind the blank one.
    ~cleanup() {
      self.jobs_.erase(id);
      self.release_view(wanted.label, wanted, healthy);
      self.lock_.unlock();
    }
  } done{*this, id, wanted};

  oneshot<bool> loaded, settled;
  oneshot<result<void>> made;
  // Captured by value, since these callbacks may still fire after a timeout has ended this
  // function.
  platform::print_view_events events{[loaded] { loaded.send(true); }, [settled] { settled.send(true); }};
  app_.post([this, reuse, wanted, events, made] {
    // A reused view must go by the new label from here on: print_view() is given it and serve()
    // checks it.
    auto view = reuse.empty() ? app_.create_print_view(wanted, events) : app_.load_print_view(reuse, wanted, events);
    // A kept view that went away is made anew.
    if (!view && !reuse.empty()) view = app_.create_print_view(wanted, events);
    made.send(std::move(view));
  });
  // An empty outer value means the event loop did not answer in time; an error inside means the
  // view could not be made.
  auto view = made.receive_for(timings_.load_wait);
  if (!view) return failed("the print view was not created");
  if (!*view) return failed(view->error().detail.empty() ? view->error().code : view->error().detail);

  if (!loaded.receive_for(timings_.load_wait)) return print_error{"load_timeout", {}};
  // Settled as soon as the document says so, and never later than the fixed wait.
  settled.receive_for(timings_.settle);

  platform::print_settings settings;
  settings.printer = printer;
  settings.width_mm = p.width_mm;
  settings.height_mm = p.height_mm.value_or(a4_height_mm);
  settings.margin_mm = p.margin_mm;
  oneshot<platform::print_outcome> outcome;
  app_.post([this, label, settings, outcome] {
    app_.print_view(label, settings, [outcome](platform::print_outcome o) { outcome.send(std::move(o)); });
  });
  auto result = outcome.receive_for(timings_.print_wait);
  if (!result) return failed("timeout");
  switch (result->result) {
    // Only this path marks the view healthy; every other return leaves it to be closed.
    case platform::print_outcome::kind::succeeded: done.healthy = true; return ok;
    case platform::print_outcome::kind::printer_unavailable: return print_error{"printer_not_found", {}};
    case platform::print_outcome::kind::failed: break;
  }
  return failed(result->detail);
}

std::string print_service::take_idle_view() {
  std::lock_guard guard(views_mutex_);
  job_has_view_ = true;
  return std::exchange(idle_view_, std::string());
}

void print_service::release_view(const std::string& label, const platform::print_view_spec& job_view, bool healthy) {
  {
    std::lock_guard guard(views_mutex_);
    job_has_view_ = false;
    if (healthy && idle_view_.empty()) {
      idle_view_ = label;
      // Nothing of the job stays in the view it leaves behind.
      platform::print_view_spec blank = job_view;
      blank.url = "about:blank";
      app_.post([&app = app_, label, blank] { (void)app.load_print_view(label, blank, {}); });
      return;
    }
  }
  app_.post([&app = app_, label] { app.close_view(label); });
  // Called outside the block above because warm_up() locks the same mutex, which is not recursive.
  if (!healthy) warm_up();
}

void print_service::warm_up() {
  platform::print_view_spec wanted;
  {
    std::lock_guard guard(views_mutex_);
    if (!idle_view_.empty() || making_view_ || job_has_view_) return;
    // Raised before the post, so a second call cannot queue another view while this one is
    // pending.
    making_view_ = true;
    // A label no job has, so the view is handed no document until a job takes it.
    wanted.label = std::string(print_view_prefix) + "idle-" + std::to_string(++views_made_);
  }
  wanted.url = "about:blank";
  wanted.width = print_view_width_px(80);
  wanted.height = print_view_height_px;
  app_.post([this, wanted] {
    auto made = app_.create_print_view(wanted, {});
    std::lock_guard guard(views_mutex_);
    making_view_ = false;
    if (!made) return;
    if (idle_view_.empty()) {
      idle_view_ = wanted.label;
    } else {
      // A job parked its own view in the meantime, so this one is surplus.
      app_.post([&app = app_, label = wanted.label] { app.close_view(label); });
    }
  });
}

platform::scheme_response print_service::serve(const platform::scheme_request& request) const {
  if (!request.view_label.starts_with(print_view_prefix)) return not_found();
  std::string path = path_only(request.path);
  constexpr std::string_view prefix = "/job/";
  if (!path.starts_with(prefix)) return not_found();
  std::string id = path.substr(prefix.size());
  // Each hidden view is handed its own job's document and no other.
  if (!valid_job_id(id) || request.view_label != std::string(print_view_prefix) + id) return not_found();
  // Holding the pointer keeps the text alive if the job ends while the answer is being built.
  auto html = jobs_.find(id);
  if (!html) return not_found();
  const std::string type = "text/html; charset=utf-8";
  return {200,
          type,
          {{"Content-Type", type},
           {"Content-Security-Policy", std::string(assets::print_document_policy)},
           {"Cache-Control", "no-store"}},
          *html};
}

}  // namespace qalamor::printing
