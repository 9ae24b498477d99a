/*
 * Parses, shifts and rewrites date texts, with parse_iso_date as the one judge of what a date is.
 * The shifting functions hand back their input unchanged when it does not parse, so callers get no
 * error; dmy checks the length alone.
 */
#include "domain/calendar_date.hpp"

#include "domain/amman_calendar.hpp"

namespace qalamor::server::domain {

using namespace std::chrono;

std::optional<year_month_day> parse_iso_date(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i)
    for (std::size_t k = 0; k < lengths[i]; ++k) {
      const char c = t[starts[i] + k];
      if (c < '0' || c > '9') return std::nullopt;
      parts[i] = parts[i] * 10 + (c - '0');
    }
  const year_month_day d{year{parts[0]}, month{static_cast<unsigned>(parts[1])}, day{static_cast<unsigned>(parts[2])}};
  // ok() rejects days the month does not have, such as 2023-02-29.
  if (!d.ok() || parts[0] < 2000 || parts[0] > 2200) return std::nullopt;
  return d;
}

bool is_iso_date(std::string_view text) { return parse_iso_date(text).has_value(); }

std::string today_iso(std::int64_t now_ms) { return iso_date(amman_day(now_ms)); }

std::string dmy(std::string_view iso) {
  if (iso.size() != 10) return std::string(iso);
  return std::string(iso.substr(8, 2)) + "/" + std::string(iso.substr(5, 2)) + "/" + std::string(iso.substr(0, 4));
}

std::string shift_days(std::string_view iso, int days_) {
  const auto d = parse_iso_date(iso);
  if (!d) return std::string(iso);
  // Counting in whole days carries over month ends: 2024-02-28 plus 2 is 2024-03-01.
  return iso_date(year_month_day{sys_days{*d} + days{days_}});
}

std::string shift_months(std::string_view iso, int months_) {
  const auto d = parse_iso_date(iso);
  if (!d) return std::string(iso);
  // The months are added without the day, carrying into the year, and the day is then capped:
  // 2023-11-30 plus 3 gives February 2024, whose last day is 29.
  const year_month ym = year_month{d->year(), d->month()} + months{months_};
  const day last = year_month_day_last{ym.year(), month_day_last{ym.month()}}.day();
  return iso_date(year_month_day{ym.year(), ym.month(), std::min(d->day(), last)});
}

}  // namespace qalamor::server::domain
