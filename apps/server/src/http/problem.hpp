#pragma once
// Failed answers. Under /v1 (and everywhere outside the identity service) a failure is a
// problem body: title, detail_ar (the Arabic text the user sees), code, request_id, fields
// (path and message) and, where relevant, reason, can_switch, ... Under /auth/v1 the same
// failure is written the way the identity client library parses it: code (the status),
// error_code and msg.
#include <string>
#include <utility>
#include <vector>

#include "common/json.hpp"
#include "domain/field_error.hpp"
#include "domain/refusal.hpp"
#include "http/response.hpp"
#include "shared/result.hpp"

namespace qalamor::server::http {

struct problem {
  problem() = default;
  problem(int status, std::string code = {}, std::string detail_ar = {}, std::string title = {})
      : status(status), code(std::move(code)), detail_ar(std::move(detail_ar)), title(std::move(title)) {}
  // The one mapping of the engines' refusals to answers: the kind gives the status, a retry
  // wait the Retry-After header; code, texts, fields and extras pass as they are.
  problem(const domain::refusal& r);  // NOLINT(google-explicit-constructor): routes return refusals as problems

  int status = 500;
  std::string code;
  std::string detail_ar;  // empty: the default text of the status
  std::string title;      // empty: the default title of the status (English)
  domain::field_errors fields;
  json extra = json::object();                               // reason, can_switch, blockers, weak_password, ...
  std::string note;                                          // for the server log only, never sent
  std::vector<std::pair<std::string, std::string>> headers;  // e.g. Retry-After

  problem& with(std::string key, json value) {
    extra[std::move(key)] = std::move(value);
    return *this;
  }
  problem& with_header(std::string_view name, std::string_view value) {
    headers.emplace_back(std::string(name), std::string(value));
    return *this;
  }
};

enum class error_style { problem_body, identity };

// The Arabic text shown when a failure brings none of its own.
const std::string& default_detail_ar(int status);
const std::string& default_title(int status);

response render(const problem& p, error_style style, const std::string& request_id);

// The status a refusal of this kind is answered with.
int status_of(domain::refusal_kind kind);

// The failures every area answers: the engines' own refusals, and those only HTTP has.
using domain::business_rule;
using domain::forbidden;
using domain::idempotency_conflict;
using domain::internal_error;
using domain::invalid_fields;
using domain::not_found;
using domain::result_too_large;
problem bad_request(std::string code, std::string detail_ar = {});
problem unauthorized(std::string code);
problem unsupported_media_type();
problem service_busy();
problem payload_too_large();
// A storage failure seen by a handler.
problem from_db_error(const error& e);

}  // namespace qalamor::server::http
