#pragma once
// Calendar days in Asia/Amman, where the company's days and periods begin and end.
#include <chrono>
#include <cstdint>
#include <string>

namespace qalamor::server::domain {

// Jordan has kept UTC+3 all year since 28 October 2022, so a fixed offset serves every
// current period; instants before that date (winter UTC+2) are not placed by it.
inline constexpr std::chrono::hours amman_offset{3};

// The Amman calendar day of an instant (ms since the epoch).
std::chrono::year_month_day amman_day(std::int64_t epoch_ms);
// The instant at which an Amman calendar day begins (00:00 local), in ms since the epoch.
std::int64_t amman_day_start(std::chrono::year_month_day day);
// YYYY-MM-DD.
std::string iso_date(std::chrono::year_month_day day);

}  // namespace qalamor::server::domain
