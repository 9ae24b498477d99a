/*
 * Follows a page call through the dispatcher: a JSON payload and its caller go in, permission,
 * command name, argument shape and needed state are checked, a body runs on a worker thread, and a
 * JSON envelope comes back. Tests send text through the harness and compare the whole envelope
 * with failed or succeeded. Those that need bodies of their own pass a command table and a
 * capability allowing its names. Tests that look at side effects mostly call stop first, so that
 * late work is finished by then.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "commands/links.hpp"
#include "commands/registry.hpp"
#include "fakes/fake_dialogs.hpp"
#include "fakes/fake_opener.hpp"
#include "lib/worker_pool.hpp"
#include "support/test_config.hpp"

using namespace qalamor::commands;
using qalamor::config;
using qalamor::json;
using qalamor::oneshot;
using qalamor::shell_state;
using qalamor::worker_pool;

namespace {

// The window label and page that the main capability accepts; both parts have to match.
const caller main_page{"main", "qalamor://localhost/index.html"};

using qalamor::testing::test_config;

// One dispatcher with one IPC thread and one blocking thread. Every call's replies are
// counted; stop() drains both pools so that a late second reply would be seen.
struct harness {
  // An empty cap selects the main window's capability for the configured origin. Members are built
  // in the order they are declared, not the order listed here, so cfg, ctx, both pools and cap_
  // must stay above d.
  explicit harness(std::vector<command> table = command_table(), capability cap = {})
      : cap_(cap.windows.empty() ? main_window_capability(cfg.origin) : std::move(cap)),
        d(ctx, *ipc, *blocking, cap_, std::move(table)) {}
  // Runs even when the test has already called stop: resetting an empty pointer does nothing, and
  // the counts are simply checked once more.
  ~harness() { stop(); }

  config cfg = test_config();
  shell_state shell{"factory", {}};
  qalamor::testing::fake_dialogs dialogs;
  qalamor::testing::fake_opener opener;
  context ctx{shell, cfg, dialogs, opener};
  std::unique_ptr<worker_pool> blocking = std::make_unique<worker_pool>(1);
  std::unique_ptr<worker_pool> ipc = std::make_unique<worker_pool>(1);
  capability cap_;
  dispatcher d;
  // Guards counts, because several threads may call send at the same time.
  std::mutex counts_mutex;
  std::vector<std::shared_ptr<std::atomic<int>>> counts;

  struct pending {
    oneshot<std::string> reply;
    // The time limit turns a lost reply into a recorded failure and an empty string instead of a
    // hung test.
    std::string wait() const {
      auto got = reply.receive_for(std::chrono::seconds(30));
      if (!got) ADD_FAILURE() << "no reply";
      return got.value_or("");
    }
  };

  pending send(const std::string& payload, const caller& who = main_page) {
    // Shared with the callback, so a reply that arrives after send has returned still has a
    // counter to raise.
    auto count = std::make_shared<std::atomic<int>>(0);
    {
      std::lock_guard lock(counts_mutex);
      counts.push_back(count);
    }
    pending p;
    // Copies of a oneshot share one result: the callback sends into its copy and wait receives
    // from the one in p.
    d.dispatch(who, payload, [count, out = p.reply](std::string envelope) {
      // Counted before sending, so whoever is woken by the reply finds it already counted.
      ++*count;
      out.send(std::move(envelope));
    });
    return p;
  }

  json call(const std::string& payload, const caller& who = main_page) {
    std::string envelope = send(payload, who).wait();
    // Parsing with exceptions off turns a broken envelope into a discarded value, and the check
    // below then fails with the raw text shown.
    json parsed = json::parse(envelope, nullptr, false);
    EXPECT_TRUE(parsed.is_object() && parsed.contains("ok")) << envelope;
    return parsed;
  }

  void stop() {
    // The ipc pool goes first, so a job still running there finds the blocking pool alive. d was
    // built on both pools, so nothing may be sent after this.
    ipc.reset();
    blocking.reset();
    std::lock_guard lock(counts_mutex);
    for (const auto& c : counts) EXPECT_EQ(c->load(), 1);
  }

  // Each pool has a single thread, so the id seen by one job identifies the pool for all its jobs.
  std::thread::id thread_of(worker_pool& pool) {
    oneshot<std::thread::id> id;
    pool.submit([id] { id.send(std::this_thread::get_id()); });
    return id.receive_for(std::chrono::seconds(30)).value();
  }
};

// Builds the complete envelope, so comparing with it also fails on an extra or missing key.
json failed(const json& error) { return {{"ok", false}, {"error", error}}; }
json succeeded(const json& value) { return {{"ok", true}, {"value", value}}; }

TEST(dispatcher, answers_every_malformed_payload_once) {
  harness h;
  struct row {
    std::string payload;
    json error;
  };
  // A payload must be one JSON object holding a string cmd and at most args besides. Repeated keys
  // are refused at any depth, so a second url cannot replace the first. A lone surrogate, a number
  // too large for a double and 100000 open brackets count as malformed too. Names must match
  // exactly in case, spaces and underscores. An unknown name is echoed with control characters as
  // ? and cut after 64 characters: 300 z become 64 z and "...".
  const row rows[] = {
      {"", "invalid_payload"},
      {"not json", "invalid_payload"},
      {"{\"cmd\":\"app_info\"", "invalid_payload"},
      {"{\"cmd\":\"app_info\"} trailing", "invalid_payload"},
      {"[]", "invalid_payload"},
      {"null", "invalid_payload"},
      {"42", "invalid_payload"},
      {"\"app_info\"", "invalid_payload"},
      {"{}", "invalid_payload"},
      {R"({"args":{}})", "invalid_payload"},
      {R"({"cmd":5})", "invalid_payload"},
      {R"({"cmd":null})", "invalid_payload"},
      {R"({"cmd":["app_info"]})", "invalid_payload"},
      {R"({"cmd":"app_info","extra":1})", "invalid_payload"},
      {R"({"cmd":"app_info","cmd":"open_external"})", "invalid_payload"},
      {R"({"cmd":"open_external","args":{"url":"tel:1","url":"https://evil.example/"}})", "invalid_payload"},
      {"{\"cmd\":\"app_\xff\"}", "invalid_payload"},
      {R"({"cmd":"\ud800"})", "invalid_payload"},
      {R"({"cmd":"x","args":1e400})", "invalid_payload"},
      {std::string(100000, '['), "invalid_payload"},
      {R"({"cmd":"App_Info"})", "unknown_command: App_Info"},
      {R"({"cmd":"app_info "})", "unknown_command: app_info "},
      {R"({"cmd":""})", "unknown_command: "},
      {R"({"cmd":"open-external","args":{"url":"tel:1"}})", "unknown_command: open-external"},
      {R"({"cmd":"a\nb\u0000c"})", "unknown_command: a?b?c"},
      {R"({"cmd":")" + std::string(300, 'z') + R"("})", "unknown_command: " + std::string(64, 'z') + "..."},
  };
  for (const auto& r : rows) {
    // Shortened because one of the payloads is 100000 characters long.
    SCOPED_TRACE(r.payload.substr(0, 80));
    EXPECT_EQ(h.call(r.payload), failed(r.error));
  }
  // Draining first means that a body started by mistake would have run before the opener is
  // examined.
  h.stop();
  EXPECT_TRUE(h.opener.opened().empty());
}

TEST(dispatcher, app_info_describes_the_shell) {
  harness h;
  // The bundle value is the one the harness gives to its shell.
  const json want = succeeded({{"shell_version", "0.1.0"},
                               {"shell_level", 1},
                               {"os", "linux"},
                               {"arch", "x86_64"},
                               {"bundle", "factory"},
                               {"debug", false}});
  // Three ways of passing no arguments, all equal: args left out, null, and an empty object. An
  // empty array is not among them, as the check after the loop shows.
  for (const char* payload :
       {R"({"cmd":"app_info"})", R"({"cmd":"app_info","args":null})", R"({"cmd":"app_info","args":{}})"}) {
    EXPECT_EQ(h.call(payload), want) << payload;
  }
  EXPECT_EQ(h.call(R"({"cmd":"app_info","args":[]})"), failed("invalid_args: app_info: arguments must be an object"));
  EXPECT_EQ(h.call(R"({"cmd":"app_info","args":{"x":1}})"), failed("invalid_args: app_info: unknown key 'x'"));
}

TEST(dispatcher, bad_arguments_never_reach_the_body) {
  harness h;
  // The last two rows name commands whose state the harness does not have. They still answer
  // invalid_args, which shows that arguments are checked before missing_state is considered.
  struct row {
    const char* payload;
    const char* error;
  };
  // Each of these would open "tel:1" at once if the body ran.
  const row rows[] = {
      {R"({"cmd":"open_external","args":{"url":"tel:1","x":1}})", "invalid_args: open_external: unknown key 'x'"},
      {R"({"cmd":"open_external","args":{"url":["tel:1"]}})", "invalid_args: open_external: url must be a string"},
      {R"({"cmd":"open_external","args":{}})", "invalid_args: open_external: missing url"},
      {R"({"cmd":"open_external"})", "invalid_args: open_external: missing url"},
      {R"({"cmd":"open_external","args":"tel:1"})", "invalid_args: open_external: arguments must be an object"},
      {R"({"cmd":"device_settings_set","args":{"settings":{"x":1}}})",
       "invalid_args: device_settings_set: unknown key 'x' in settings"},
      {R"({"cmd":"kick_drawer","args":{"printer":"Bar","pin":"pin9"}})",
       "invalid_args: kick_drawer: pin must be one of pin2, pin5"},
  };
  for (const auto& r : rows) EXPECT_EQ(h.call(r.payload), failed(r.error)) << r.payload;
  h.stop();
  EXPECT_TRUE(h.opener.opened().empty());
  EXPECT_TRUE(h.dialogs.asked().empty());
}

TEST(dispatcher, commands_without_their_state_answer_missing_state) {
  // The harness fills in only the shell, config, dialogs and opener, so the context has no device,
  // printer, session or update state.
  harness h;
  // These arguments have the right shape, so the calls get past the argument check and it is the
  // state that stops them.
  const json settings = {{"receipt_printer", nullptr}, {"sign_out_on_close", false}};
  const json paper = {{"width_mm", 80}, {"height_mm", nullptr}, {"margin_mm", 0}};
  struct row {
    const char* command;
    json args;
  };
  const row rows[] = {
      {"device_id_hash", nullptr},
      {"device_settings_get", nullptr},
      {"device_settings_set", {{"settings", settings}}},
      {"secure_session_get", nullptr},
      {"secure_session_set", {{"value", "s"}}},
      {"secure_session_clear", nullptr},
      {"printer_list", nullptr},
      {"kick_drawer", {{"printer", "Bar"}, {"pin", "pin2"}}},
      {"print_html_driver", {{"html", "<p>x</p>"}, {"paper", paper}, {"printer", "Bar"}}},
      {"update_check", nullptr},
      {"update_install", nullptr},
  };
  for (const auto& r : rows) {
    json payload = {{"cmd", r.command}, {"args", r.args}};
    EXPECT_EQ(h.call(payload.dump()), failed(std::string("missing_state: ") + r.command)) << r.command;
  }
}

TEST(dispatcher, refuses_other_windows_other_pages_and_denied_commands) {
  const char* payload = R"({"cmd":"open_external","args":{"url":"tel:1"}})";
  {
    harness h;
    // Each row breaks one half of the pair: a right page in the wrong window, or the main window
    // showing another page, another host, another scheme or no page.
    const caller strangers[] = {
        {"print-1-1", "qalamor://localhost/index.html"},
        {"main", "about:blank"},
        {"main", "qalamor://evil/"},
        {"main", "https://qalamor.app/"},
        {"main", ""},
    };
    for (const auto& who : strangers) {
      SCOPED_TRACE(who.window_label + " " + who.page_url);
      EXPECT_EQ(h.call(payload, who), failed("not_allowed: open_external"));
      // Not even app_info: a page that is not ours learns nothing from the host.
      EXPECT_EQ(h.call(R"({"cmd":"app_info"})", who), failed("not_allowed: app_info"));
    }
    // Only the scheme and host of the page matter; path, query and fragment may vary as the page
    // navigates.
    EXPECT_EQ(h.call(payload, {"main", "qalamor://localhost/settings/device?x#y"}), succeeded(nullptr));
    h.stop();
    // Ten refused calls and one accepted one leave a single opened link.
    EXPECT_EQ(h.opener.opened().size(), 1u);
  }
  {
    // This capability already allows open_external, as the block above shows, so the refusal
    // proves that a deny entry outranks an allow. Other commands keep working.
    auto cap = main_window_capability({"qalamor", "localhost"});
    cap.permissions.push_back("deny-open-external");
    harness h(command_table(), cap);
    EXPECT_EQ(h.call(payload), failed("not_allowed: open_external"));
    EXPECT_EQ(h.call(R"({"cmd":"app_info"})")["ok"], true);
    h.stop();
    EXPECT_TRUE(h.opener.opened().empty());
  }
}

// The main capability plus the test table's own commands.
capability allowing(std::initializer_list<const char*> names) {
  auto cap = main_window_capability({"qalamor", "localhost"});
  for (const char* n : names) cap.permissions.push_back(allow_identifier(n));
  return cap;
}

TEST(dispatcher, runs_bodies_on_the_workers_and_never_on_the_caller) {
  // Declared before the harness because the bodies write to them: the harness is destroyed first
  // and drains its pools while both still exist.
  std::mutex mutex;
  std::vector<std::pair<std::string, std::thread::id>> seen;
  auto where = [&](const char* name) {
    // name is captured by value, since the parameter is gone once where returns; the lock and the
    // list are captured by reference.
    return [&, name](context&, const json&) -> qalamor::result<json, json> {
      std::lock_guard lock(mutex);
      seen.emplace_back(name, std::this_thread::get_id());
      return json(nullptr);
    };
  };
  // The flag after the shape picks the pool: false runs the body on the ipc thread, true on the
  // blocking one. The real open_external is included because it waits for a dialog.
  std::vector<command> table = {
      {"on_ipc", shapes::none(), false, where("on_ipc")},
      {"on_blocking", shapes::none(), true, where("on_blocking")},
      {"open_external", shapes::object({{"url", shapes::text()}}), true, open_external},
  };
  harness h(table, allowing({"on_ipc", "on_blocking"}));
  auto ipc_thread = h.thread_of(*h.ipc);
  auto blocking_thread = h.thread_of(*h.blocking);
  ASSERT_NE(ipc_thread, blocking_thread);

  EXPECT_EQ(h.call(R"({"cmd":"on_ipc"})"), succeeded(nullptr));
  EXPECT_EQ(h.call(R"({"cmd":"on_blocking"})"), succeeded(nullptr));
  // Lets the confirmation succeed; unlike tel:1, an https link asks first.
  h.dialogs.answer = true;
  EXPECT_EQ(h.call(R"({"cmd":"open_external","args":{"url":"https://example.com/"}})"), succeeded(nullptr));

  std::lock_guard lock(mutex);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].second, ipc_thread);
  EXPECT_EQ(seen[1].second, blocking_thread);
  // The dialog must have been asked from the blocking thread, otherwise a waiting user would hold
  // up the ipc thread.
  auto dialog_threads = h.dialogs.threads();
  ASSERT_EQ(dialog_threads.size(), 1u);
  EXPECT_EQ(dialog_threads[0], blocking_thread);
  for (auto id : {seen[0].second, seen[1].second, dialog_threads[0]}) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(dispatcher, other_commands_answer_while_a_dialog_waits) {
  harness h;
  std::mutex mutex;
  std::condition_variable released_cv;
  bool released = false;
  oneshot<bool> asking;
  // Runs on the blocking thread. It first reports that the dialog is up, then holds that thread
  // until the test lets go.
  h.dialogs.decide = [&](const qalamor::platform::confirm_request&) {
    asking.send(true);
    std::unique_lock lock(mutex);
    // The predicate covers a release that comes before the wait begins, when the notification
    // alone would be missed.
    released_cv.wait(lock, [&] { return released; });
    return true;
  };
  auto link = h.send(R"({"cmd":"open_external","args":{"url":"https://example.com/"}})");
  // Without this wait app_info could answer before the dialog was even open, and the test would
  // prove nothing.
  ASSERT_TRUE(asking.receive_for(std::chrono::seconds(30)).has_value());
  // The only blocking thread is held at this point, so the answer must have come by way of the ipc
  // thread.
  EXPECT_EQ(h.call(R"({"cmd":"app_info"})")["ok"], true);
  {
    std::lock_guard lock(mutex);
    released = true;
  }
  released_cv.notify_all();
  EXPECT_EQ(json::parse(link.wait()), succeeded(nullptr));
}

TEST(dispatcher, a_throwing_body_answers_internal_error) {
  std::atomic<int> runs{0};
  // Three kinds of throw: a standard exception, a plain int that a handler for std::exception
  // would miss, and the out_of_range error from reading an absent JSON key. The reply names the
  // command and leaves out the exception text, so "boom" does not reach the page.
  std::vector<command> table = {
      {"explode", shapes::none(), false,
       [](context&, const json&) -> qalamor::result<json, json> { throw std::runtime_error("boom"); }},
      {"explode_blocking", shapes::none(), true,
       [](context&, const json&) -> qalamor::result<json, json> { throw 42; }},
      {"bad_access", shapes::object({{"n", shapes::number()}}), false,
       [](context&, const json& args) -> qalamor::result<json, json> { return args.at("missing"); }},
      {"fine", shapes::none(), false,
       [&](context&, const json&) -> qalamor::result<json, json> {
         ++runs;
         return json("still here");
       }},
  };
  harness h(table, allowing({"explode", "explode_blocking", "bad_access", "fine"}));
  EXPECT_EQ(h.call(R"({"cmd":"explode"})"), failed("internal_error: explode"));
  EXPECT_EQ(h.call(R"({"cmd":"explode_blocking"})"), failed("internal_error: explode_blocking"));
  EXPECT_EQ(h.call(R"({"cmd":"bad_access","args":{"n":1}})"), failed("internal_error: bad_access"));
  // Shares the one ipc thread with the bodies that threw, so this answer shows the thread outlived
  // them.
  EXPECT_EQ(h.call(R"({"cmd":"fine"})"), succeeded("still here"));
  EXPECT_EQ(runs.load(), 1);
}

TEST(dispatcher, passes_results_and_error_values_through) {
  // Bodies return errors as a plain string or as an object with a code; the detail key appears
  // only when one is given. A null result is still a success and keeps its value key.
  std::vector<command> table = {
      {"nothing", shapes::none(), false, [](context&, const json&) -> qalamor::result<json, json> { return json(); }},
      {"list", shapes::none(), false,
       [](context&, const json&) -> qalamor::result<json, json> {
         return json::array({1, "two"});
       }},
      {"text_fail", shapes::none(), false,
       [](context&, const json&) -> qalamor::result<json, json> { return text_error("spooler: wrote 0 of 7"); }},
      {"coded", shapes::none(), false,
       [](context&, const json&) -> qalamor::result<json, json> { return coded_error("busy"); }},
      {"coded_detail", shapes::none(), true,
       [](context&, const json&) -> qalamor::result<json, json> { return coded_error("print_failed", "timeout"); }},
      {"bad_utf8", shapes::none(), false,
       [](context&, const json&) -> qalamor::result<json, json> { return json(std::string("Bar\xff")); }},
  };
  harness h(table, allowing({"nothing", "list", "text_fail", "coded", "coded_detail", "bad_utf8"}));
  EXPECT_EQ(h.call(R"({"cmd":"nothing"})"), succeeded(nullptr));
  EXPECT_EQ(h.call(R"({"cmd":"list"})"), succeeded(json::array({1, "two"})));
  EXPECT_EQ(h.call(R"({"cmd":"text_fail"})"), failed("spooler: wrote 0 of 7"));
  EXPECT_EQ(h.call(R"({"cmd":"coded"})"), failed({{"code", "busy"}}));
  EXPECT_EQ(h.call(R"({"cmd":"coded_detail"})"), failed({{"code", "print_failed"}, {"detail", "timeout"}}));
  // The byte FF is not valid UTF-8, so it is replaced in the reply by U+FFFD, the bytes EF BF BD,
  // instead of making the whole answer fail.
  EXPECT_EQ(h.call(R"({"cmd":"bad_utf8"})"), succeeded("Bar\xef\xbf\xbd"));
}

TEST(dispatcher, a_body_needing_absent_state_does_not_run) {
  std::atomic<int> runs{0};
  // The body would succeed if it ran, so the refusal can only come from needs::device in the entry
  // together with the unset device in the context.
  std::vector<command> table = {
      {"device_thing", shapes::none(), false,
       [&](context&, const json&) -> qalamor::result<json, json> {
         ++runs;
         return json(nullptr);
       },
       needs::device},
  };
  harness h(table, allowing({"device_thing"}));
  EXPECT_EQ(h.call(R"({"cmd":"device_thing"})"), failed("missing_state: device_thing"));
  EXPECT_EQ(runs.load(), 0);
}

TEST(dispatcher, many_concurrent_calls_each_get_one_reply) {
  harness h;
  std::vector<harness::pending> pending;
  // Guards the shared list of pending replies; the harness has its own lock for the counters.
  std::mutex mutex;
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        // Odd i asks for app_info and even i opens a link, so each thread opens 25 of its 50. The
        // number t * 100 + i keeps links distinct: t = 2 and i = 4 give tel:204.
        auto p = h.send(i % 2 ? R"({"cmd":"app_info"})"
                              : R"({"cmd":"open_external","args":{"url":"tel:)" + std::to_string(t * 100 + i) + "\"}}");
        std::lock_guard lock(mutex);
        pending.push_back(std::move(p));
      }
    });
  }
  for (auto& s : senders) s.join();
  for (const auto& p : pending) {
    json envelope = json::parse(p.wait());
    EXPECT_EQ(envelope["ok"], true);
  }
  h.stop();
  // Four threads with 25 links each make 100, so none was lost or opened twice. The stop above
  // also checks that each of the 200 calls was answered once.
  EXPECT_EQ(h.opener.opened().size(), 100u);
}

}  // namespace
