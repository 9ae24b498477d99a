#pragma once
// Dates of documents: yyyy-mm-dd texts in the company's days (Asia/Amman), compared as text.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qalamor::server::domain {

// A real calendar date written exactly yyyy-mm-dd (years 2000 to 2200).
std::optional<std::chrono::year_month_day> parse_iso_date(std::string_view text);
bool is_iso_date(std::string_view text);
// Today in Amman as yyyy-mm-dd.
std::string today_iso(std::int64_t now_ms);
// yyyy-mm-dd -> dd/mm/yyyy, the way dates are written in Arabic texts.
std::string dmy(std::string_view iso);
// The day before / after a yyyy-mm-dd date.
std::string shift_days(std::string_view iso, int days);
// The same day `months` later, or the month's last day when it has no such day (31 Jan + 1 →
// 28 or 29 Feb).
std::string shift_months(std::string_view iso, int months);

}  // namespace qalamor::server::domain
