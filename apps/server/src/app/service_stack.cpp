/*
 * Builds the parts of the service in dependency order and hands them to one context, over which
 * the pipeline is made. create checks its inputs first and returns an error in place of a
 * half-built stack. The stack owns the database and every part it constructs.
 */
#include "app/service_stack.hpp"

#include <chrono>

#include "auth/password_hash.hpp"
#include "common/crypto.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::app {

std::int64_t system_clock_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

result<std::unique_ptr<service_stack>> service_stack::create(server_config config, std::unique_ptr<db::database> db,
                                                             std::string signing_secret,
                                                             std::function<std::int64_t()> clock,
                                                             std::function<void(std::string_view)> log,
                                                             const std::function<void(http::router&)>& extra_routes,
                                                             std::string data_key) {
  if (signing_secret.size() < 32) return error{"secret", "the token-signing secret is too short"};
  if (config.publishable_key.empty()) return error{"settings", "no publishable key"};
  // Checked against when an e-mail is unknown, so that both cases cost the same time.
  auto dummy = auth::hash_password("no account has this password", config.password_cost);
  if (!dummy) return dummy.error();

  std::unique_ptr<service_stack> s(new service_stack());
  // The config is moved in first; from here on the parts must read s->config_, as the parameter
  // has been emptied.
  s->config_ = std::move(config);
  s->db_ = std::move(db);
  s->tokens_ = std::make_unique<auth::token_service>(std::move(signing_secret), s->config_.identity_issuer,
                                                     s->config_.access_token_seconds);
  // The settings are in seconds and the limiter counts in milliseconds, hence the factor of 1000.
  s->limiter_ =
      std::make_unique<auth::attempt_limiter>(s->config_.signin_max_failures, s->config_.signin_window_seconds * 1000,
                                              s->config_.signin_lockout_seconds * 1000);
  s->identity_ = std::make_unique<auth::identity_service>(*s->db_, *s->tokens_, *s->limiter_, s->config_, clock,
                                                          std::move(*dummy));
  if (data_key.empty()) {
    auto made = crypto::random_bytes(32);
    if (!made) return made.error();
    data_key = std::move(*made);
  }
  // A key passed in with the wrong length is refused, not padded or cut.
  if (data_key.size() != 32) return error{"secret", "the data-sealing key is not 32 bytes"};
  s->secrets_ = std::make_unique<crypto::secret_box>(std::move(data_key));
  // The windows are in milliseconds: 60'000 is the one minute and 600'000 the ten minutes of the
  // setting names.
  s->public_views_ = std::make_unique<http::rate_limiter>(s->config_.public_views_per_minute, 60'000);
  s->public_misses_ = std::make_unique<http::rate_limiter>(s->config_.public_misses_per_10_minutes, 600'000);
  s->jofotara_ = std::make_unique<sales::jofotara_stand_in>(s->config_.test_mode);
  s->context_ = std::make_unique<http::app_context>(
      http::app_context{s->config_, *s->db_, *s->tokens_, *s->limiter_, *s->identity_, clock, std::move(log),
                        *s->secrets_, *s->public_views_, *s->public_misses_, *s->jofotara_});
  // Routes go in before the pipeline is made over the router. The test switches are added only in
  // test mode.
  routes::add_all_routes(s->router_);
  if (s->config_.test_mode) routes::add_test_switch_routes(s->router_);
  if (extra_routes) extra_routes(s->router_);
  s->pipeline_ = std::make_unique<http::pipeline>(*s->context_, s->router_);
  return s;
}

}  // namespace qalamor::server::app
