#pragma once
// Why the books or a document engine would not do what was asked. The engines know nothing of
// HTTP: a refusal says what kind of "no" it is, and the one mapping in http/ turns the kind into
// a status, a problem body and headers.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/json.hpp"
#include "domain/field_error.hpp"
#include "shared/result.hpp"

namespace qalamor::server::domain {

enum class refusal_kind {
  malformed,      // the request cannot be read as asked (a window too large, a bad token)
  invalid,        // fields that fail their checks, or a document an outside party turned down
  forbidden,      // the member's rights do not reach it
  not_found,      // no such record in this company
  conflict,       // the stored state stands in the way (a duplicate, a pending submission)
  business_rule,  // a rule of the books refuses it; `extra.reason` names the rule
  too_many,       // too many attempts in a short time; `retry_after_seconds` says how long to wait
  unavailable,    // storage or a service busy for a moment
  internal,       // a fault of ours
};

struct refusal {
  refusal_kind kind = refusal_kind::internal;
  std::string code;       // fixed token answered as `code`; empty: the kind's own
  std::string detail_ar;  // the Arabic text the user sees; empty: the default of the kind
  field_errors fields;
  json extra = json::object();  // reason, blockers, available, required, ...
  std::string note;             // for the server log only, never sent
  std::optional<std::int64_t> retry_after_seconds;

  refusal& with(std::string key, json value) {
    extra[std::move(key)] = std::move(value);
    return *this;
  }
  refusal& retry_after(std::int64_t seconds) {
    retry_after_seconds = seconds;
    return *this;
  }
  bool is(refusal_kind k) const { return kind == k; }
};

// The most rows a list or a statement answers at once.
inline constexpr std::int64_t list_window = 10000;

template <class T>
using outcome = result<T, refusal>;

refusal malformed(std::string code, std::string detail_ar = {});
refusal invalid_fields(field_errors fields);
refusal invalid(std::string code, std::string detail_ar);
refusal forbidden(std::string detail_ar = {});
refusal not_found();
refusal conflict(std::string code, std::string detail_ar);
refusal business_rule(std::string reason, std::string detail_ar);
refusal too_many(std::string code, std::string detail_ar);
refusal unavailable();
refusal internal_error();
refusal result_too_large();
refusal idempotency_conflict();

}  // namespace qalamor::server::domain
