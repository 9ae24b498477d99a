/*
 * Turns submission outcomes into the names stored with each attempt and reads those names back.
 * outcome_of compares against outcome_name itself, so both directions share one spelling, but a
 * new outcome has to be added to both lists by hand.
 */
#include "sales/einvoicing.hpp"

namespace qalamor::server::sales {

const char* outcome_name(outcome_kind k) {
  switch (k) {
    case outcome_kind::accepted: return "accepted";
    case outcome_kind::rejected: return "rejected";
    case outcome_kind::unknown: return "unknown";
    case outcome_kind::busy: return "busy";
    case outcome_kind::rate_limited: return "rate_limited";
    case outcome_kind::credentials_rejected: return "credentials_rejected";
  }
  return "accepted";
}

std::optional<outcome_kind> outcome_of(std::string_view name) {
  for (auto k : {outcome_kind::accepted, outcome_kind::rejected, outcome_kind::unknown, outcome_kind::busy,
                 outcome_kind::rate_limited, outcome_kind::credentials_rejected})
    if (name == outcome_name(k)) return k;
  return std::nullopt;
}

}  // namespace qalamor::server::sales
