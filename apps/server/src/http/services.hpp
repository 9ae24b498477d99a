#pragma once
// What handlers may use: the long-lived application context, and per request the
// connection of the request's transaction.
#include <cstdint>
#include <functional>
#include <string_view>

#include "auth/attempt_limiter.hpp"
#include "auth/identity_service.hpp"
#include "auth/token_service.hpp"
#include "common/secret_box.hpp"
#include "common/server_config.hpp"
#include "db/database.hpp"
#include "http/rate_limiter.hpp"
#include "shared/result.hpp"

namespace qalamor::server::sales {
class einvoicing;
}

namespace qalamor::server::http {

struct app_context {
  const server_config& config;
  db::database& store;
  const auth::token_service& tokens;
  auth::attempt_limiter& signin_limiter;
  auth::identity_service& identity;
  std::function<std::int64_t()> clock;        // milliseconds since the epoch
  std::function<void(std::string_view)> log;  // one line to the server log
  const crypto::secret_box& secrets;          // seals secrets kept at rest
  rate_limiter& public_views;                 // public document views per caller address
  rate_limiter& public_misses;                // unknown public tokens per caller address
  sales::einvoicing& jofotara;                // the e-invoicing service documents are sent to
};

struct services {
  app_context& app;
  db::connection* tx = nullptr;  // null for routes that open their own transactions

  // The connection of this request's transaction (routes with automatic transactions only).
  db::connection& db() const { return *tx; }
  std::int64_t now() const { return app.clock(); }
  const server_config& config() const { return app.config; }
};

}  // namespace qalamor::server::http
