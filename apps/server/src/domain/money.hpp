#pragma once
// Money and quantities as exact integers. Money is fils (1 dinar = 1000 fils); quantities
// are thousandths of a unit. Both travel in JSON as numbers with at most three decimals
// (12.345) and are never held in floating point on this side.
#include <cstdint>
#include <optional>
#include <string>

#include "common/json.hpp"

namespace qalamor::server::domain {

// The largest magnitude accepted from outside: 10^12 dinars or units.
inline constexpr std::int64_t max_thousandths = 1'000'000'000'000'000;

// A JSON number or decimal text with at most three decimals, as thousandths. Nothing for
// other values, more decimals, or a magnitude above max_thousandths.
std::optional<std::int64_t> thousandths_of(const json& v);
// 12345 -> 12.345 (a JSON number).
json thousandths_json(std::int64_t v);
// 12345 -> "12.345", -5 -> "-0.005": for texts shown to the user.
std::string thousandths_text(std::int64_t v);

// num / den rounded half away from zero (den > 0); exact for products of two accepted values.
std::int64_t round_div(__int128 num, std::int64_t den);
// The value of `quantity` thousandths of a unit at `unit_cost` fils, in fils.
std::int64_t value_of(std::int64_t quantity, std::int64_t unit_cost);

}  // namespace qalamor::server::domain
