/*
 * Splits a millisecond count into calendar date and time of day with std::chrono and prints both
 * at fixed width.
 */
#include "common/time_text.hpp"

#include <chrono>
#include <cstdio>

namespace qalamor::server {

std::string iso_utc(std::int64_t epoch_ms) {
  using namespace std::chrono;
  const sys_time<milliseconds> t{milliseconds{epoch_ms}};
  // floor, not truncation, keeps times before 1970 right: -1 falls on 1969-12-31, leaving
  // 23:59:59.999.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{t - day};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
  return buf;
}

}  // namespace qalamor::server
