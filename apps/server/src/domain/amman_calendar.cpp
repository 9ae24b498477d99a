/*
 * Converts between epoch milliseconds and Amman calendar days with one fixed offset, and prints
 * days as text.
 */
#include "domain/amman_calendar.hpp"

#include <cstdio>

namespace qalamor::server::domain {

using namespace std::chrono;

year_month_day amman_day(std::int64_t epoch_ms) {
  const sys_time<milliseconds> t{milliseconds{epoch_ms}};
  // 21:30 UTC on 1 March becomes 00:30 on 2 March; floor rounds down before 1970 too.
  return year_month_day{floor<days>(t + amman_offset)};
}

std::int64_t amman_day_start(year_month_day day) {
  return (sys_time<milliseconds>{sys_days{day}} - amman_offset).time_since_epoch().count();
}

std::string iso_date(year_month_day day) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return buf;
}

}  // namespace qalamor::server::domain
