#pragma once
// The whole service over ":memory:" SQLite with a hand-driven clock, for in-process calls
// through the pipeline and, with live_server, over a real loopback port.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/service_stack.hpp"
#include "common/json.hpp"
#include "http/http_listener.hpp"

namespace qalamor::server::testing {

inline constexpr const char* test_key = "test-publishable-key";
inline constexpr const char* test_password = "correct horse 42";

struct reply {
  int status = 0;
  json body;  // parsed when the answer is JSON
  http::response raw;
  std::string header(std::string_view name) const { return std::string(raw.header(name)); }
};

using header_list = std::vector<std::pair<std::string, std::string>>;

struct session {
  std::string access;
  std::string refresh;
  std::string user_id;
  std::string session_id;
};

class test_stack {
 public:
  // `db_path` ":memory:" is a private in-memory database on one connection; a file path gives
  // a pool of `pool` connections, for tests of concurrent writers.
  explicit test_stack(const std::function<void(server_config&)>& tweak = {},
                      const std::function<void(http::router&)>& extra_routes = {},
                      const std::string& db_path = ":memory:", std::size_t pool = 1);

  // One request through the pipeline. A json body is sent as application/json.
  reply call(std::string method, std::string path, const json& body = nullptr, header_list headers = {});
  reply call_raw(std::string method, std::string path, std::string body, const header_list& headers);

  // Seeding straight through the repositories.
  std::string add_user(const std::string& email, bool confirmed = true, const std::string& password = test_password);
  // With `books`, the company starts as every new company does: the default chart, a main
  // cash box and a main warehouse.
  std::string add_company(const std::string& name_ar, bool v2_enabled = true, bool books = true);
  void add_member(const std::string& company_id, const std::string& user_id, const std::string& role,
                  std::optional<std::vector<std::string>> permissions = std::nullopt);

  // Password sign-in through the identity routes; fails the test when it does not succeed.
  session sign_in(const std::string& email, const std::string& password = test_password);
  reply claim(const session& s, const std::string& device = "device-1");

  void advance_ms(std::int64_t ms) { *now_ += ms; }
  std::string remote_addr = "127.0.0.1";  // the caller's address in call()
  std::int64_t now() const { return *now_; }
  app::service_stack& stack() { return *stack_; }
  const std::vector<std::string>& log() const { return *log_; }

 private:
  std::shared_ptr<std::atomic<std::int64_t>> now_;
  std::shared_ptr<std::vector<std::string>> log_;
  std::unique_ptr<app::service_stack> stack_;
};

header_list bearer(const std::string& token);
header_list identity_headers(const std::string& token = "");

// The stack served on 127.0.0.1 and a free port, on its own thread.
class live_server {
 public:
  explicit live_server(test_stack& stack, http::listener_options options = {8});
  ~live_server();
  int port() const { return port_; }

 private:
  http::http_listener listener_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace qalamor::server::testing
