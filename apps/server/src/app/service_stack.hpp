#pragma once
// The whole service wired together over a database and a signing secret: token service,
// sign-in limiter, identity service, route table and pipeline. The executable and the
// in-process tests build the same stack.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "auth/attempt_limiter.hpp"
#include "auth/identity_service.hpp"
#include "auth/token_service.hpp"
#include "common/server_config.hpp"
#include "db/database.hpp"
#include "http/pipeline.hpp"
#include "http/router.hpp"
#include "sales/jofotara_stand_in.hpp"

namespace qalamor::server::app {

class service_stack {
 public:
  // `db` must be migrated. `extra_routes` lets tests add routes of their own. `data_key` (32
  // bytes, from DATA/data-sealing.key) seals secrets at rest; empty gives a key of this run
  // only (tests).
  static result<std::unique_ptr<service_stack>> create(server_config config, std::unique_ptr<db::database> db,
                                                       std::string signing_secret, std::function<std::int64_t()> clock,
                                                       std::function<void(std::string_view)> log,
                                                       const std::function<void(http::router&)>& extra_routes = {},
                                                       std::string data_key = {});

  http::pipeline& pipeline() { return *pipeline_; }
  auth::identity_service& identity() { return *identity_; }
  db::database& store() { return *db_; }
  server_config& config() { return config_; }
  http::app_context& context() { return *context_; }

 private:
  service_stack() = default;

  server_config config_;
  std::unique_ptr<db::database> db_;
  std::unique_ptr<auth::token_service> tokens_;
  std::unique_ptr<auth::attempt_limiter> limiter_;
  std::unique_ptr<auth::identity_service> identity_;
  std::unique_ptr<crypto::secret_box> secrets_;
  std::unique_ptr<http::rate_limiter> public_views_, public_misses_;
  std::unique_ptr<sales::jofotara_stand_in> jofotara_;
  std::unique_ptr<http::app_context> context_;
  http::router router_;
  std::unique_ptr<http::pipeline> pipeline_;
};

// Wall-clock milliseconds since the epoch.
std::int64_t system_clock_ms();

}  // namespace qalamor::server::app
