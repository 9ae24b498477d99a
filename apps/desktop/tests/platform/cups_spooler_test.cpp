// The CUPS spooler against the private schedulers of tests/functional/with_cups.py: the
// queues are raw and print to loopback listeners that save each job under
// $QALAMOR_CUPS_CAPTURES/<queue>/NNN.bin.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.hpp"
#include "printing/queues/drawer.hpp"
#include "support/hex.hpp"

namespace fs = std::filesystem;
using qalamor::platform::make_spooler;
using qalamor::platform::printer_queue;
using qalamor::platform::raw_failure;
namespace printing = qalamor::printing;

namespace {

// Unset and empty variables look the same to callers. The null check is needed because a
// std::string must not be built from a null pointer.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A macro because FAIL() returns from the function it stands in: inside a helper function it would
// end the helper and let the test run on. Without the session the tests fail rather than skip.
#define REQUIRE_SESSION()                                                              \
  do {                                                                                 \
    if (env("QALAMOR_CUPS_CAPTURES").empty()) {                                        \
      FAIL() << "run under tests/functional/with_cups.py (no private scheduler here)"; \
    }                                                                                  \
  } while (0)

// "Receipt=socket://127.0.0.1:P;Office=…"
std::map<std::string, std::string> queue_uris() {
  // Entries are split at ';' and then at their first '=', so a later '=' stays in the URI. An
  // entry with no '=' is dropped, which the size check in the listing test would notice.
  std::map<std::string, std::string> out;
  std::stringstream all(env("QALAMOR_CUPS_QUEUES"));
  std::string item;
  while (std::getline(all, item, ';')) {
    auto eq = item.find('=');
    if (eq != std::string::npos) out[item.substr(0, eq)] = item.substr(eq + 1);
  }
  return out;
}

using qalamor::testing::hex;

fs::path capture_dir(const std::string& queue) { return fs::path(env("QALAMOR_CUPS_CAPTURES")) / queue; }

// The error_code overload turns a missing directory into a count of 0 instead of an exception, so
// a queue that has not printed yet can be counted too.
int capture_count(const std::string& queue) {
  std::error_code ec;
  auto it = fs::directory_iterator(capture_dir(queue), ec);
  return ec ? 0 : static_cast<int>(std::distance(it, fs::directory_iterator()));
}

// Job 7 of a queue is "007.bin"; numbering starts at 1, so the next capture is the current count
// plus one.
fs::path capture_path(const std::string& queue, int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.bin", number);
  return capture_dir(queue) / name;
}

// The bytes of the queue's `number`-th job; the listener moves a capture in only when whole.
std::optional<std::string> wait_for_capture(const std::string& queue, int number) {
  // Gives up with nullopt after 30 seconds, measured on the steady clock so that a change of
  // system time cannot stretch or cut the wait. The 2 ms poll also limits how fine the printed
  // arrival times are.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const fs::path path = capture_path(queue, number);
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// libcups keeps its server name and connection per thread: a thread of its own talks to
// another scheduler without touching the rest of the process.
void on_server(const std::string& server, const std::function<void()>& fn) {
  // The lambda may capture by reference because the thread is joined before on_server returns. An
  // ASSERT that fails inside fn leaves fn alone; the calling test carries on after the join.
  std::thread t([&] {
    cupsSetServer(server.c_str());
    fn();
  });
  t.join();
}

struct job_counts {
  int active = 0;
  int canceled = 0;
};

// Counts the jobs of all users, finished ones included, on the calling thread's current server, so
// for another scheduler it has to run inside on_server. Job states are ordered numbers: those
// below STOPPED are pending, held and processing. If the query fails, n is negative, the loop does
// not run and both counts stay 0.
job_counts jobs_on(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  job_counts c;
  for (int i = 0; i < n; ++i) {
    if (jobs[i].state == IPP_JSTATE_CANCELED) ++c.canceled;
    if (jobs[i].state < IPP_JSTATE_STOPPED) ++c.active;
  }
  cupsFreeJobs(n, jobs);
  return c;
}

// The result points into the vector passed in, so that list must outlive it.
const printer_queue* named(const std::vector<printer_queue>& queues, const std::string& name) {
  return printing::find_queue(queues, name);
}

TEST(cups_spooler, lists_each_queue_with_its_device_uri_and_the_default) {
  REQUIRE_SESSION();
  auto uris = queue_uris();
  ASSERT_EQ(uris.size(), 3u) << env("QALAMOR_CUPS_QUEUES");
  auto listed = make_spooler()->list();
  ASSERT_TRUE(listed) << listed.error();

  // Adding the flags as 0 or 1 counts the defaults; a second one would give 2.
  int defaults = 0;
  for (const auto& q : *listed) defaults += q.is_default;
  EXPECT_EQ(defaults, 1);
  for (const auto& [name, uri] : uris) {
    const auto* q = named(*listed, name);
    ASSERT_NE(q, nullptr) << name;
    EXPECT_EQ(q->display_name, name);
    EXPECT_EQ(q->port, uri);
    EXPECT_EQ(q->driver, "Local Raw Printer");
    EXPECT_EQ(q->is_default, name == "Receipt") << name;
  }
  // An instance keeps its qualified name and its printer's device; the default is the
  // printer, not the instance.
  const auto* wide = named(*listed, "Receipt/wide");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->port, uris["Receipt"]);
  EXPECT_FALSE(wide->is_default);
  // The three queues from the environment plus the one instance, Receipt/wide; any other entry
  // fails here.
  EXPECT_EQ(listed->size(), 4u);
}

TEST(cups_spooler, a_scheduler_with_no_printers_gives_an_empty_list) {
  REQUIRE_SESSION();
  on_server(env("QALAMOR_CUPS_EMPTY_SERVER"), [] {
    auto listed = make_spooler()->list();
    ASSERT_TRUE(listed) << listed.error();
    EXPECT_TRUE(listed->empty());
  });
}

TEST(cups_spooler, an_unreachable_scheduler_is_an_error_not_an_empty_list) {
  REQUIRE_SESSION();
  // The process id keeps test runs that happen at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("qalamor-cups-gone-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // A socket file nobody listens on: what a scheduler that died leaves behind.
  const std::string stale = (dir / "stale.sock").string();
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", stale.c_str());
  // Binding creates the socket file; with no listen() after it, connecting to that file is
  // refused.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // A loopback port bound but not listening refuses connections.
  int tcp = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in in{};
  in.sin_family = AF_INET;
  in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname then reads back. The socket stays
  // open until the loop is done so that nothing else can take the port and start answering on it.
  ASSERT_EQ(bind(tcp, reinterpret_cast<sockaddr*>(&in), sizeof in), 0);
  socklen_t len = sizeof in;
  getsockname(tcp, reinterpret_cast<sockaddr*>(&in), &len);

  const std::string servers[] = {
      (dir / "stopped.sock").string(),  // a stopped cupsd removes its socket
      stale,
      "127.0.0.1:" + std::to_string(ntohs(in.sin_port)),
  };
  // Covers a missing socket file, a dead one and a refused TCP connection. In each case the
  // failure has to come through the listing, its text form and the drawer kick, and not pass for
  // an empty list or printer_not_found.
  for (const auto& server : servers) {
    SCOPED_TRACE(server);
    on_server(server, [] {
      auto spooler = make_spooler();
      auto listed = spooler->list();
      ASSERT_FALSE(listed);
      EXPECT_FALSE(listed.error().empty());
      auto text = printing::list_queues(*spooler);
      ASSERT_FALSE(text);
      // The expected text is built from the earlier error, so both calls must report the same
      // cause.
      EXPECT_EQ(text.error(), "spooler: " + listed.error());
      auto kicked = printing::kick_drawer(*spooler, "Receipt", printing::drawer_pin::pin2);
      ASSERT_FALSE(kicked);
      EXPECT_TRUE(kicked.error().starts_with("spooler: ")) << kicked.error();
    });
  }
  close(tcp);
  close(fd);
  fs::remove_all(dir);
}

TEST(cups_drawer, the_pulse_arrives_byte_exact_for_each_pin) {
  REQUIRE_SESSION();
  struct row {
    std::string printer;
    printing::drawer_pin pin;
    std::string lands_on;
    std::string want;
  };
  // The two pins differ in the fifth byte, 00 for pin2 and 01 for pin5. An instance has no
  // captures of its own: the job for Receipt/wide lands under Receipt.
  const row rows[] = {
      {"Receipt", printing::drawer_pin::pin2, "Receipt", "1B 40 1B 70 00 19 FA"},
      {"Receipt", printing::drawer_pin::pin5, "Receipt", "1B 40 1B 70 01 19 FA"},
      {"Office", printing::drawer_pin::pin5, "Office", "1B 40 1B 70 01 19 FA"},
      {"Receipt/wide", printing::drawer_pin::pin2, "Receipt", "1B 40 1B 70 00 19 FA"},
  };
  auto spooler = make_spooler();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.printer);
    // Must be read before the kick, or a fast job could already be counted and the wait would be
    // for one that never comes. It is read again for each row because three rows land on Receipt:
    // with 2 captures there, the row waits for 003.bin.
    const int before = capture_count(r.lands_on);
    const auto start = std::chrono::steady_clock::now();
    auto kicked = printing::kick_drawer(*spooler, r.printer, r.pin);
    ASSERT_TRUE(kicked) << kicked.error();
    const auto accepted = std::chrono::steady_clock::now();
    auto got = wait_for_capture(r.lands_on, before + 1);
    ASSERT_TRUE(got) << "nothing reached the listener of " << r.lands_on;
    const auto arrived = std::chrono::steady_clock::now();
    EXPECT_EQ(hex(*got), r.want);
    using ms = std::chrono::duration<double, std::milli>;
    // Both times run from the start of the call, so the second includes the first. They are
    // printed for information and no limit is checked.
    std::printf("[timing] %s: kick_drawer %.1f ms, at the listener %.1f ms after the call\n", r.printer.c_str(),
                ms(accepted - start).count(), ms(arrived - start).count());
  }
}

TEST(cups_drawer, a_name_differing_in_case_or_spacing_is_printer_not_found) {
  REQUIRE_SESSION();
  auto spooler = make_spooler();
  const int before = capture_count("Receipt");
  // The lookup neither folds case nor trims, and an instance name must match exactly as well:
  // "Receipt/Wide" is not "Receipt/wide", and an empty instance does not fall back to the printer.
  for (const char* name : {"receipt", "RECEIPT", "Receipt ", " Receipt", "Receipt/Wide", "Receipt/", ""}) {
    auto kicked = printing::kick_drawer(*spooler, name, printing::drawer_pin::pin2);
    ASSERT_FALSE(kicked) << '"' << name << '"';
    EXPECT_EQ(kicked.error(), "printer_not_found") << '"' << name << '"';
  }
  // Jobs on a queue reach its listener in order: had any of the above been sent, the next
  // capture would be that one and not this pin5 pulse.
  ASSERT_TRUE(printing::kick_drawer(*spooler, "Receipt", printing::drawer_pin::pin5));
  auto got = wait_for_capture("Receipt", before + 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(hex(*got), "1B 40 1B 70 01 19 FA");
}

TEST(cups_drawer, a_queue_that_does_not_accept_jobs_is_raw_refused) {
  REQUIRE_SESSION();
  // This queue is found by name, so the error has to come from sending the job; a failed lookup
  // would say printer_not_found.
  auto kicked = printing::kick_drawer(*make_spooler(), "Closed", printing::drawer_pin::pin2);
  ASSERT_FALSE(kicked);
  EXPECT_TRUE(kicked.error().starts_with("raw_refused: ")) << kicked.error();
  EXPECT_NE(kicked.error().find("Closed"), std::string::npos) << kicked.error();  // CUPS's own text
}

TEST(cups_drawer, a_scheduler_that_refuses_raw_documents_gives_raw_refused_and_keeps_no_job) {
  REQUIRE_SESSION();
  on_server(env("QALAMOR_CUPS_REFUSING_SERVER"), [] {
    auto spooler = make_spooler();
    // Cancelled jobs stay in the scheduler's history, so that count is compared with its earlier
    // value, for example 2 before and 3 after. Active jobs are expected to be exactly 0.
    const job_counts before = jobs_on("NoRaw");
    auto kicked = printing::kick_drawer(*spooler, "NoRaw", printing::drawer_pin::pin5);
    ASSERT_FALSE(kicked);
    EXPECT_TRUE(kicked.error().starts_with("raw_refused: ")) << kicked.error();
    EXPECT_NE(kicked.error().find("application/vnd.cups-raw"), std::string::npos) << kicked.error();
    // The job made before the document was refused is cancelled, not left pending.
    const job_counts after = jobs_on("NoRaw");
    EXPECT_EQ(after.active, 0);
    EXPECT_EQ(after.canceled, before.canceled + 1);
  });
}

TEST(cups_spooler, a_queue_gone_since_the_list_is_a_spooler_failure) {
  REQUIRE_SESSION();
  // Calls send_raw directly: kick_drawer looks the name up first and would stop at
  // printer_not_found, never reaching the case where a queue vanishes between listing and sending.
  auto sent = make_spooler()->send_raw("Gone", "Qalamor drawer", printing::drawer_pulse(printing::drawer_pin::pin2));
  ASSERT_FALSE(sent);
  EXPECT_EQ(sent.error().what, raw_failure::kind::spooler);
  EXPECT_TRUE(printing::raw_job_error_text(sent.error()).starts_with("spooler: "));
}

}  // namespace
