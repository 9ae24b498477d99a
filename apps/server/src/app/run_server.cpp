/*
 * Runs the server process from start-up to exit. run_server secures the data directory, loads the
 * keys, opens and migrates the database, builds the service stack, seeds demo data if asked, binds
 * the port and then serves on the calling thread. Each step uses what the earlier ones made, and a
 * failed step prints one line and returns 1. A second thread waits for SIGINT or SIGTERM and stops
 * the listener.
 */
#include "app/run_server.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/demo_data.hpp"
#include "app/service_stack.hpp"
#include "auth/signing_secret.hpp"
#include "common/key_file.hpp"
#include "common/secret_box.hpp"
#include "db/migrations.hpp"
#include "db/search_keys.hpp"
#include "http/http_listener.hpp"

namespace qalamor::server::app {
namespace {

int fail(const std::string& what) {
  std::cerr << "qalamor-server: " << what << "\n";
  return 1;
}

// Four digits and the terminator fit the buffer because callers pass a mode masked to 07777; 0755
// prints as "0755".
std::string octal_mode(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode);
  return text;
}

// An IPv6 host needs brackets in a URL, or its colons would run into the port: "::1" becomes
// "[::1]".
std::string url_host(const std::string& host) { return host.find(':') != std::string::npos ? "[" + host + "]" : host; }

}  // namespace

// Safe to call again on the same directory: once the mode is 0700 it returns without touching it.
result<data_dir_state> prepare_data_dir(const std::filesystem::path& dir) {
  data_dir_state state;
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (ec) return error{"data_dir", dir.string() + ": " + ec.message()};
    state.created = true;
  } else if (!std::filesystem::is_directory(dir, ec)) {
    return error{"data_dir", dir.string() + ": not a directory"};
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return error{"data_dir", dir.string() + ": " + std::strerror(errno)};
  // Keeps the permission bits together with setuid, setgid and sticky, and drops the file type, so
  // the comparison with 0700 is exact.
  const unsigned mode = st.st_mode & 07777;
  if (mode == 0700) return state;
  if (::chmod(dir.c_str(), 0700) != 0) {
    return error{"data_dir", dir.string() + " is open to others (mode " + octal_mode(mode) +
                                 ") and cannot be made 0700: " + std::strerror(errno) +
                                 "; make it 0700 or give another --data"};
  }
  // Reported only for a directory that was there before. One found at 0755 is changed and returns
  // 0755 here, which run_server shows to the user; a new one has no earlier mode worth telling.
  if (!state.created) state.narrowed = mode;
  return state;
}

int run_server(const options& opts) {
  // The database holds password hashes and the key file the signing secret: owner only.
  ::umask(077);
  const server_config& cfg = opts.config;
  const std::filesystem::path data_dir(cfg.data_dir);
  auto dir = prepare_data_dir(data_dir);
  if (!dir) return fail(dir.error().detail);
  if (dir->narrowed) {
    std::cerr << "qalamor-server: " << data_dir.string() << " was open to others (mode " << octal_mode(*dir->narrowed)
              << "); it is now 0700" << std::endl;
  }
  auto secret = auth::load_or_create_signing_secret(data_dir);
  if (!secret) return fail(secret.error().detail);
  auto data_key = load_or_create_key_file(data_dir, crypto::data_key_file, 32, 32);
  if (!data_key) return fail(data_key.error().detail);

  auto db = db::open_sqlite((data_dir / "qalamor.db").string(), static_cast<std::size_t>(cfg.threads));
  if (!db) return fail("database: " + db.error().detail);
  // Must come before service_stack::create, which expects a migrated database.
  auto migrated = db::migrate(**db);
  if (!migrated) return fail("database: " + migrated.error().code + ": " + migrated.error().detail);
  if (auto filled = db::fill_search_keys(**db); !filled) return fail("database: " + filled.error().detail);

  // Signals are taken by one thread; block them before any other thread starts.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Threads started later inherit this mask. Without it a signal could reach a thread that is not
  // waiting for it, and the default action would end the process at once. One that arrives during
  // the steps below stays pending until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  const auto log = [](std::string_view line) { std::cerr << line << "\n"; };
  auto stack =
      service_stack::create(cfg, std::move(*db), std::move(*secret), system_clock_ms, log, {}, std::move(*data_key));
  if (!stack) return fail(stack.error().detail);
  auto& s = **stack;

  if (opts.demo) {
    std::optional<std::string> password;
    // A variable that is set but empty counts as unset, so seed_demo gets no password.
    if (const char* p = std::getenv("QALAMOR_DEMO_PASSWORD"); p && *p) password = p;
    auto seeded = seed_demo(s.store(), s.identity(), s.config().password_cost, password, system_clock_ms());
    if (!seeded) return fail("demo data: " + seeded.error().detail);
    if (!seeded->created) {
      std::cout << "qalamor-server: demo data already present (" << demo_owner_email << ", " << demo_cashier_email
                << ")" << std::endl;
    } else if (seeded->generated) {
      std::cout << "qalamor-server: demo data added; sign in as " << demo_owner_email << " or " << demo_cashier_email
                << " with the password " << seeded->password << " (shown only now)" << std::endl;
    } else {
      std::cout << "qalamor-server: demo data added; sign in as " << demo_owner_email << " or " << demo_cashier_email
                << " with $QALAMOR_DEMO_PASSWORD" << std::endl;
    }
  }

  http::listener_options served_by;
  served_by.threads = cfg.threads;
  served_by.head_timeout = std::chrono::seconds(cfg.head_timeout_seconds);
  served_by.body_timeout = std::chrono::seconds(cfg.body_timeout_seconds);
  served_by.idle_timeout = std::chrono::seconds(cfg.idle_timeout_seconds);
  // Declared after the stack whose pipeline it is given, so it is destroyed before it.
  http::http_listener listener(s.pipeline(), served_by);
  // The port comes from bind and not from the config, since a configured 0 is replaced by the port
  // really opened; the address printed below uses it.
  auto port = listener.bind(cfg.listen_host, cfg.listen_port);
  if (!port) return fail(port.error().detail);
  const std::string base = "http://" + url_host(cfg.listen_host) + ":" + std::to_string(*port);

  std::atomic<bool> served{false};
  // Started only after the last early return, because destroying a std::thread that was not joined
  // terminates the process.
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&signals, &sig);
    // A signal may come before serve() has begun, when stop() does nothing yet.
    while (!served) {
      listener.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  if (cfg.test_mode)
    std::cout << "qalamor-server: test mode: tests may choose e-invoicing outcomes (never use this for real data)"
              << std::endl;
  std::cout << "qalamor-server: listening on " << base << " (data " << data_dir.string() << ")" << std::endl;
  listener.serve();
  // Must be set before the join: the signal thread keeps calling stop() until it sees this.
  served = true;
  // serve() may also end on its own: wake the signal thread so that it can be joined.
  // The signal thread waits in sigwait for exactly this signal.
  pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  stopper.join();
  return 0;
}

}  // namespace qalamor::server::app
