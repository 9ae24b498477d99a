/*
 * Tests how a print job travels through print_service, with fake_app standing in for the windows
 * and the printer. A job is checked, its document is loaded into a view and served to that view
 * alone, and after a short settle it is printed. The view is then blanked and kept for the next
 * job, or closed and replaced if the job failed. The fake records created, loaded, printed and
 * closed views, and the tests drain its pending work before they read those records.
 */
#include "printing/driver/print_service.hpp"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "assets/content_policy.hpp"
#include "fakes/fake_app.hpp"

namespace qalamor::printing {
namespace {

using testing::fake_app;
using namespace std::chrono_literals;

// The service takes app, a lambda reading queues and list_error, and timings, so these members
// must be declared before it: they are then built earlier and destroyed later. The fixed clock
// makes the first part of every job id predictable.
struct rig {
  explicit rig(print_service::timings t = {200ms, 1ms, 200ms}) : timings(t) {}
  print_service::timings timings;
  fake_app app;
  std::vector<std::string> queues{"Receipt", "Office A4"};
  std::string list_error;
  print_service service{app,
                        [this]() -> result<std::vector<std::string>, std::string> {
                          if (!list_error.empty()) return fail(list_error);
                          return queues;
                        },
                        [] { return std::int64_t{1767139200000000000}; }, timings};

  // Every document given to a view, in order: (label the view took, URL).
  std::vector<std::pair<std::string, std::string>> documents() {
    app.drain();
    std::lock_guard lock(app.mutex);
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& c : app.created) all.emplace_back(c.label, c.url);
    for (const auto& [from, to] : app.loaded) all.emplace_back(to.label, to.url);
    return all;
  }

  // Folds the outcome into one string: empty for success, otherwise the code, with ":" and the
  // detail if there is one, as in "print_failed:boom". html_bytes sets the document's size for the
  // limit checks.
  std::string run(const paper& p, const std::string& printer = "Receipt", std::size_t html_bytes = 100) {
    auto r = service.print(std::string(html_bytes, 'x'), p, printer);
    app.drain();
    return r ? "" : r.error().code + (r.error().detail.empty() ? "" : ":" + r.error().detail);
  }
};

TEST(print_service, checks_the_queue_then_the_paper_then_the_size) {
  struct row {
    paper p;
    std::string printer;
    std::size_t bytes;
    std::string want;
  };
  // Both ends of each range are allowed: width 30 to 420, height 30 to 2000, margin 0 to 30. The
  // refused rows step just past one end, and the size limit is tried at its exact value and one
  // byte above.
  const row rows[] = {
      {{80, std::nullopt, 0}, "Receipt", 100, ""},
      {{420, 2000, 30}, "Receipt", 100, ""},
      {{30, 30, 0}, "Receipt", 100, ""},
      {{420.01, std::nullopt, 0}, "Receipt", 100, "bad_paper"},
      {{29.99, std::nullopt, 0}, "Receipt", 100, "bad_paper"},
      {{80, 29.9, 0}, "Receipt", 100, "bad_paper"},
      {{80, 2000.01, 0}, "Receipt", 100, "bad_paper"},
      {{80, std::nullopt, 30.01}, "Receipt", 100, "bad_paper"},
      {{80, std::nullopt, -0.01}, "Receipt", 100, "bad_paper"},
      {{80, std::nullopt, 0}, "Receipt", max_html_bytes, ""},
      {{80, std::nullopt, 0}, "Receipt", max_html_bytes + 1, "too_large"},
      {{80, std::nullopt, 0}, "receipt", 100, "printer_not_found"},   // names match exactly
      {{420.01, std::nullopt, 0}, "Gone", 100, "printer_not_found"},  // the queue is checked first
  };
  for (const auto& r : rows) {
    rig t;
    EXPECT_EQ(t.run(r.p, r.printer, r.bytes), r.want) << r.p.width_mm << " " << r.printer << " " << r.bytes;
    if (!r.want.empty()) {
      EXPECT_TRUE(t.app.created.empty()) << "a view was made for a refused job";
    }
  }
}

TEST(print_service, sizes_the_view_and_prints_with_the_paper) {
  rig t;
  ASSERT_EQ(t.run({80, std::nullopt, 4}), "");
  ASSERT_EQ(t.app.created.size(), 1u);
  const auto& wanted = t.app.created[0];
  EXPECT_EQ(wanted.width, 302);  // round(96 * 80 / 25.4)
  EXPECT_EQ(wanted.height, 1200);
  EXPECT_TRUE(wanted.label.starts_with("print-1767139200000000000-"));
  // substr(6) drops "print-", so the rest of the label is the job id that the URL must carry.
  EXPECT_EQ(wanted.url, "qprint://localhost/job/" + wanted.label.substr(6));
  ASSERT_EQ(t.app.printed.size(), 1u);
  EXPECT_EQ(t.app.printed[0].printer, "Receipt");
  EXPECT_DOUBLE_EQ(t.app.printed[0].height_mm, 297);  // no height: the A4 height
  EXPECT_DOUBLE_EQ(t.app.printed[0].margin_mm, 4);
  // The view stays for the next job, emptied of this one's document.
  EXPECT_TRUE(t.app.closed.empty());
  ASSERT_EQ(t.app.loaded.size(), 1u);
  // In loaded, first is the label the view had before the load and second is what it was asked to
  // become.
  EXPECT_EQ(t.app.loaded[0].first, wanted.label);
  EXPECT_EQ(t.app.loaded[0].second.url, "about:blank");
  EXPECT_EQ(t.app.views, std::vector<std::string>{wanted.label});
  EXPECT_EQ(t.service.jobs().size(), 0u);
}

TEST(print_service, loads_each_job_into_the_kept_view) {
  rig t;
  t.service.warm_up();
  t.service.warm_up();  // one kept view, however often it is asked
  t.app.drain();
  ASSERT_EQ(t.app.created.size(), 1u);
  EXPECT_EQ(t.app.created[0].url, "about:blank");
  // The kept view has a label but no job, so a request from it must not be answered with a
  // document.
  EXPECT_FALSE(t.service.serve({"GET", "", "/job/idle-1", t.app.created[0].label}).status == 200);

  ASSERT_EQ(t.run({80, std::nullopt, 0}), "");
  ASSERT_EQ(t.run({58, 100, 0}), "");
  EXPECT_EQ(t.app.created.size(), 1u) << "a job made a view of its own";
  EXPECT_EQ(t.app.most_open_views, 1);
  // Each job's document under its own label and at its paper's width, then emptied.
  ASSERT_EQ(t.app.loaded.size(), 4u);
  const auto& first = t.app.loaded[0].second;
  const auto& second = t.app.loaded[2].second;
  EXPECT_EQ(t.app.loaded[0].first, t.app.created[0].label);
  EXPECT_EQ(first.url, "qprint://localhost/job/" + first.label.substr(6));
  EXPECT_EQ(first.width, 302);
  EXPECT_EQ(t.app.loaded[1].second.url, "about:blank");
  // Blanking does not rename the view: it still carries the first job's label when the second job
  // loads into it.
  EXPECT_EQ(t.app.loaded[2].first, first.label);
  EXPECT_EQ(second.url, "qprint://localhost/job/" + second.label.substr(6));
  EXPECT_NE(second.label, first.label);
  EXPECT_EQ(second.width, 219);  // round(96 * 58 / 25.4)
  EXPECT_EQ(t.app.loaded[3].second.url, "about:blank");
  EXPECT_TRUE(t.app.closed.empty());
}

TEST(print_service, a_failed_job_closes_its_view_and_a_new_one_is_made) {
  rig t;
  t.app.print_mode = fake_app::print::fail;
  EXPECT_EQ(t.run({80, std::nullopt, 0}), "print_failed:boom");
  t.app.drain();
  ASSERT_EQ(t.app.closed.size(), 1u);
  EXPECT_EQ(t.app.closed[0], t.app.created[0].label);
  // The replacement is made as part of the failure's clean-up, before any further job asks for it,
  // and starts out blank.
  ASSERT_EQ(t.app.created.size(), 2u) << "no view was made again after the failure";
  EXPECT_EQ(t.app.created[1].url, "about:blank");

  t.app.print_mode = fake_app::print::succeed;
  EXPECT_EQ(t.run({80, std::nullopt, 0}), "");
  EXPECT_EQ(t.app.created.size(), 2u);
  ASSERT_FALSE(t.app.loaded.empty());
  // The next job must load into the replacement, not into the closed view or a third one.
  EXPECT_EQ(t.app.loaded[0].first, t.app.created[1].label);

  // A kept view that went away behind the service's back is made anew for the next job.
  t.app.close_view(t.app.views.at(0));
  EXPECT_EQ(t.run({80, std::nullopt, 0}), "");
  EXPECT_EQ(t.app.created.size(), 3u);
}

TEST(print_service, the_settle_ends_when_the_document_is_ready_and_never_after_the_fixed_wait) {
  {
    // The middle value is the settle limit. A limit of 10 s against a bound of 5 s leaves a slow
    // machine plenty of room and still shows that the ready signal ended the wait.
    rig t({2000ms, 10s, 2000ms});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(t.run({80, std::nullopt, 0}), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "waited out the settle of a ready document";
  }
  {
    rig t({2000ms, 300ms, 2000ms});
    t.app.settle_mode = fake_app::settle::never;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(t.run({80, std::nullopt, 0}), "");
    // Only a lower bound is checked, since a busy machine may take any time longer. Running into
    // the limit is no error: the job still succeeds and prints once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(t.app.printed.size(), 1u) << "a document that never reports ready is printed after the wait";
  }
}

TEST(print_service, maps_every_outcome_and_always_cleans_up) {
  struct row {
    fake_app::load load;
    fake_app::print print;
    std::string want;
  };
  // One row for each way a job can fail once its view exists. When the load never finishes, the
  // print mode plays no part.
  const row rows[] = {
      {fake_app::load::never, fake_app::print::succeed, "load_timeout"},
      {fake_app::load::at_once, fake_app::print::never, "print_failed:timeout"},
      {fake_app::load::at_once, fake_app::print::printer_unavailable, "printer_not_found"},
      {fake_app::load::at_once, fake_app::print::fail, "print_failed:boom"},
  };
  for (const auto& r : rows) {
    rig t;
    t.app.load_mode = r.load;
    t.app.print_mode = r.print;
    EXPECT_EQ(t.run({80, std::nullopt, 0}), r.want);
    t.app.drain();
    // The failed view is closed exactly once, neither left open nor closed again by a second
    // clean-up path.
    EXPECT_EQ(t.app.closed.size(), 1u) << r.want;
    EXPECT_EQ(t.service.jobs().size(), 0u) << r.want;
    // The lock was released: the next job runs.
    t.app.load_mode = fake_app::load::at_once;
    t.app.print_mode = fake_app::print::succeed;
    EXPECT_EQ(t.run({80, std::nullopt, 0}), "") << r.want;
  }
  rig t;
  // If the queues cannot be listed, the answer must not claim that the printer is missing: the
  // listing error is passed on as the detail of print_failed.
  t.list_error = "spooler: scheduler not running";
  EXPECT_EQ(t.run({80, std::nullopt, 0}), "print_failed:spooler: scheduler not running");
}

TEST(print_service, prints_one_job_at_a_time) {
  rig t;
  std::vector<std::thread> callers;
  std::atomic<int> succeeded{0};
  for (int i = 0; i < 4; ++i) {
    callers.emplace_back([&] {
      // Four threads call print at once, hence the atomic counter. The service has to make them
      // take turns: the first job creates the view and the others reuse it.
      if (t.service.print("<p>x</p>", {80, std::nullopt, 0}, "Receipt")) ++succeeded;
    });
  }
  for (auto& c : callers) c.join();
  t.app.drain();
  EXPECT_EQ(succeeded, 4);
  EXPECT_EQ(t.app.most_open_views, 1);
  EXPECT_EQ(t.app.created.size(), 1u);
  std::set<std::string> labels;
  for (const auto& [label, url] : t.documents()) {
    // The blank loads between jobs are left out, so four jobs must give four different labels even
    // though the clock stands still. The counter part of the id has to tell them apart.
    if (url != "about:blank") labels.insert(label);
  }
  EXPECT_EQ(labels.size(), 4u) << "job ids must differ";
}

TEST(print_service, serves_a_document_only_to_its_own_view) {
  rig t;
  // A load that never finishes keeps the job registered until its timeout. That is the window in
  // which the requests below are made from this thread.
  t.app.load_mode = fake_app::load::never;
  std::thread job([&] { t.service.print("<p>receipt</p>", {80, std::nullopt, 0}, "Receipt"); });
  while (t.service.jobs().size() == 0) std::this_thread::yield();
  std::string label;
  // The job is registered before its view is created, so the label needs a second wait. Each pass
  // releases the mutex again, so that the job's thread can add the view.
  while (label.empty()) {
    std::lock_guard lock(t.app.mutex);
    if (!t.app.created.empty()) label = t.app.created[0].label;
  }
  const std::string id = label.substr(6);
  struct row {
    std::string view, path;
    int status;
  };
  // Only the exact path with the job's own view label is answered; a query or fragment after it is
  // ignored. A different or empty label gets the same 404 as an unknown path, so the answer does
  // not reveal that the job exists.
  const row rows[] = {
      {label, "/job/" + id, 200},       {label, "/job/" + id + "?x=1#y", 200},
      {"main", "/job/" + id, 404},      {"", "/job/" + id, 404},
      {"print-1-1", "/job/" + id, 404}, {label, "/job/" + id + "/x", 404},
      {label, "/jobs/" + id, 404},      {label, "/job/", 404},
      {label, "/job/../" + id, 404},
  };
  for (const auto& r : rows) {
    auto answer = t.service.serve({"GET", "qprint://localhost" + r.path, r.path, r.view});
    EXPECT_EQ(answer.status, r.status) << r.view << " " << r.path;
    if (answer.status == 200) {
      EXPECT_EQ(answer.body, "<p>receipt</p>");
      auto header = [&](const std::string& name) {
        for (const auto& [k, v] : answer.headers)
          if (k == name) return v;
        return std::string();
      };
      EXPECT_EQ(header("Content-Type"), "text/html; charset=utf-8");
      EXPECT_EQ(header("Cache-Control"), "no-store");
      EXPECT_EQ(header("Content-Security-Policy"), std::string(assets::print_document_policy));
    }
  }
  job.join();
  // After join the job is over and its document is gone, even for the view that was allowed to
  // read it.
  EXPECT_EQ(t.service.serve({"GET", "", "/job/" + id, label}).status, 404) << "served after the job ended";
}

TEST(print_job_id, digits_and_a_hyphen) {
  EXPECT_EQ(make_job_id(1767139200123456789, 7), "1767139200123456789-7");
  EXPECT_TRUE(valid_job_id("1767139200123456789-7"));
  // The id becomes part of a URL path, so separators, dots and percent escapes are refused, and so
  // is an empty id. The longest allowed id has 64 characters.
  for (const char* bad : {"", "a/b", "a.b", "a b", "%41"}) EXPECT_FALSE(valid_job_id(bad)) << bad;
  EXPECT_FALSE(valid_job_id(std::string(65, '1')));
  EXPECT_TRUE(valid_job_id(std::string(64, '1')));
}

}  // namespace
}  // namespace qalamor::printing
