#include "printing/driver/print_service.hpp"

#include <algorithm>
#include <thread>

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
  turn_.notify_all();
}

print_service::print_service(platform::app& app, queue_lister queues, std::function<std::int64_t()> unix_ns,
                             timings t)
    : app_(app), queues_(std::move(queues)), unix_ns_(std::move(unix_ns)), timings_(t) {}

result<void, print_error> print_service::print(const std::string& html, const paper& p, const std::string& printer) {
  auto names = queues_();
  if (!names) return failed(names.error());
  if (std::find(names->begin(), names->end(), printer) == names->end()) return print_error{"printer_not_found", {}};
  return run_job(html, p, printer);
}

result<void, print_error> print_service::run_job(const std::string& html, const paper& p,
                                                 const std::string& printer) {
  if (!paper_ok(p)) return print_error{"bad_paper", {}};
  if (html.size() > max_html_bytes) return print_error{"too_large", {}};

  lock_.lock();
  std::string id;
  {
    std::lock_guard guard(counter_mutex_);
    id = make_job_id(unix_ns_(), ++counter_);
  }
  const std::string label = std::string(print_view_prefix) + id;
  jobs_.put(id, std::make_shared<const std::string>(html));

  // Whatever happens from here on: the entry goes, the view closes, the lock is released.
  struct cleanup {
    print_service& self;
    const std::string& id;
    const std::string& label;
    ~cleanup() {
      self.jobs_.erase(id);
      self.app_.post([&app = self.app_, label = label] { app.close_view(label); });
      self.lock_.unlock();
    }
  } done{*this, id, label};

  platform::print_view_spec wanted;
  wanted.label = label;
  wanted.url = std::string(print_scheme) + "://localhost/job/" + id;
  wanted.width = print_view_width_px(p.width_mm);
  wanted.height = print_view_height_px;

  oneshot<bool> loaded;
  oneshot<result<void>> created;
  app_.post([this, wanted, loaded, created] {
    created.send(app_.create_print_view(wanted, [loaded] { loaded.send(true); }));
  });
  auto made = created.receive_for(timings_.load_wait);
  if (!made) return failed("the print view was not created");
  if (!*made) return failed(made->error().detail.empty() ? made->error().code : made->error().detail);

  if (!loaded.receive_for(timings_.load_wait)) return print_error{"load_timeout", {}};
  std::this_thread::sleep_for(timings_.settle);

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
    case platform::print_outcome::kind::succeeded: return ok;
    case platform::print_outcome::kind::printer_unavailable: return print_error{"printer_not_found", {}};
    case platform::print_outcome::kind::failed: break;
  }
  return failed(result->detail);
}

platform::scheme_response print_service::serve(const platform::scheme_request& request) const {
  if (!request.view_label.starts_with(print_view_prefix)) return not_found();
  std::string path = path_only(request.path);
  constexpr std::string_view prefix = "/job/";
  if (!path.starts_with(prefix)) return not_found();
  std::string id = path.substr(prefix.size());
  // Each hidden view is handed its own job's document and no other.
  if (!valid_job_id(id) || request.view_label != std::string(print_view_prefix) + id) return not_found();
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
