#pragma once
// Everything the running service is configured with, gathered at start-up from the build
// settings file, the environment and the command line (app/options.hpp).
#include <cstdint>
#include <string>
#include <vector>

namespace qalamor::server {

struct scrypt_cost {
  int log_n = 15;  // N = 32768, r = 8: 32 MiB and a few tens of milliseconds per hash
  int r = 8;
  int p = 1;
};

struct server_config {
  std::string listen_host = "127.0.0.1";
  int listen_port = 8787;
  std::string data_dir;
  int threads = 64;  // cpp-httplib keeps one worker per open keep-alive connection
  // Seconds a connection may take to send a request's line and headers, its body, and the
  // next request on a kept-alive connection (http/http_listener.hpp).
  int head_timeout_seconds = 10;
  int body_timeout_seconds = 60;
  int idle_timeout_seconds = 5;

  // Browser origins that may call the service (exact text, no trailing slash).
  std::vector<std::string> allowed_origins{"qalamor://localhost", "http://127.0.0.1:5173"};

  // Identity service.
  std::string publishable_key;  // checked on every /auth/v1 call (the apikey header)
  std::string identity_issuer;  // "iss" of access tokens: identity_url + "/auth/v1"
  std::int64_t access_token_seconds = 3600;
  std::int64_t refresh_token_days = 30;  // an unused refresh token older than this is refused
  bool signup_enabled = true;
  bool signup_autoconfirm = true;  // no mailer here: new accounts can sign in at once
  scrypt_cost password_cost;
  int signin_max_failures = 5;               // per e-mail and address, within signin_window_seconds
  int signin_max_failures_per_address = 20;  // across e-mails, within the same window
  std::int64_t signin_window_seconds = 900;
  std::int64_t signin_lockout_seconds = 60;
  int signups_per_address = 10;  // attempts, within signup_window_seconds
  std::int64_t signup_window_seconds = 3600;
  // Password hashes computed at once (each takes the cost's memory, 32 MiB by default); a
  // request waits at most password_hash_wait_ms for a slot, then gets 503 with Retry-After.
  int password_hash_slots = 4;
  std::int64_t password_hash_wait_ms = 2000;

  // Stored answers of creates, replayed to a retry with the same key, are kept this long.
  std::int64_t idempotency_keep_hours = 24;

  // Application configuration served by /v1/meta/app-config.
  std::string support_whatsapp;
  std::string download_page;
  std::string min_shell_version = "0.0.0";

  // Addresses the service hands out: its own public address (api_base_url of the settings;
  // logo addresses are relative to it, or relative paths when it is empty) and the UI's
  // public web address (public_web_url), where a customer opens a shared document.
  std::string public_api_url;
  std::string public_web_url;

  // Test mode (--test-mode): routes that let tests choose the outcome of an e-invoicing
  // submission are served. Never on in a real start.
  bool test_mode = false;

  // Public document views, per caller address: requests per minute, and failed lookups per
  // ten minutes (an unknown token), beyond which 429 with Retry-After.
  int public_views_per_minute = 60;
  int public_misses_per_10_minutes = 20;

  // Hand-off stand-ins.
  std::string ui_url = "http://127.0.0.1:5173";  // where /api/v2-handoff sends the browser
  std::string current_system_url;                // origin used in /api/v1-handoff answers
};

}  // namespace qalamor::server
