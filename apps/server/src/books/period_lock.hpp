#pragma once
// The period lock: no dated write on or before the date the books are closed through.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/context.hpp"
#include "common/json.hpp"

namespace qalamor::server::books {

outcome<std::optional<std::string>> closed_through(context& ctx);
// 409 business_rule PERIOD_LOCKED naming the date, when `date` lies in a closed period.
outcome<void> ensure_open(context& ctx, std::string_view date);
// The refusal itself, also used by callers that already know the closing date.
domain::refusal period_locked(std::string_view date, std::string_view closed_through);
// The answer of GET period-lock for the given dates (incomplete dates are ignored).
json period_lock_json(const std::vector<std::string>& dates, const std::optional<std::string>& closed_through);

}  // namespace qalamor::server::books
