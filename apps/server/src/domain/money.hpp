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

// The largest amount one document, entry, receipt or transfer may carry, in fils
// (1,000,000,000.000 dinars): every figure of it (a line's gross, discount, net or tax, the
// subtotal, the tax, the total) stays within it, so that sums of many never come near the
// limits of the integers that hold them.
inline constexpr std::int64_t max_amount_fils = 1'000'000'000'000;
inline constexpr const char* amount_cap_message = "المبلغ يتجاوز الحد الأقصى المسموح به (1,000,000,000.000)";
inline bool within_amount_cap(std::int64_t fils) { return fils >= -max_amount_fils && fils <= max_amount_fils; }

// a + b, a − b and a × b, or nothing when the result would not fit.
std::optional<std::int64_t> checked_add(std::int64_t a, std::int64_t b);
std::optional<std::int64_t> checked_sub(std::int64_t a, std::int64_t b);
std::optional<std::int64_t> checked_mul(std::int64_t a, std::int64_t b);
// into += v; false (into unchanged) when the sum would not fit.
bool add_checked(std::int64_t& into, std::int64_t v);
// A wide sum narrowed to 64 bits, held at the nearest limit when it does not fit.
std::int64_t saturate(__int128 v);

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
