/*
 * Converts between JSON numbers or texts and whole thousandths, and does the arithmetic on them.
 * Input that is malformed, out of range or finer than three decimals yields nothing instead of
 * being rounded. Sums and products either report overflow through an empty result or, on the
 * 128-bit path, are clamped to the 64-bit range.
 */
#include "domain/money.hpp"

#include <cmath>
#include <limits>

namespace qalamor::server::domain {
namespace {

std::optional<std::int64_t> from_text(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  std::int64_t whole = 0, fraction = 0;
  int decimals = 0;
  bool dot = false, digits = false;
  for (char c : s) {
    if (c == '.' && !dot) {
      dot = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    if (!dot) {
      whole = whole * 10 + (c - '0');
      // Checked after every digit, so `whole` is still small enough for the next multiplication
      // however long the text is.
      if (whole > max_thousandths / 1000) return std::nullopt;
    } else {
      if (++decimals > 3) {
        if (c != '0') return std::nullopt;  // trailing zeros beyond fils are harmless
        continue;
      }
      fraction = fraction * 10 + (c - '0');
    }
  }
  // Refuses a lone "." while "5." and ".5" pass.
  if (!digits) return std::nullopt;
  // Pads to three places: "1.5" has fraction 5, which becomes 500, giving 1500.
  for (int d = std::min(decimals, 3); d < 3; ++d) fraction *= 10;
  const std::int64_t v = whole * 1000 + fraction;
  if (v > max_thousandths) return std::nullopt;
  return negative ? -v : v;
}

}  // namespace

std::optional<std::int64_t> thousandths_of(const json& v) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      // The limit is compared before multiplying, so the product cannot overflow.
      if (u > static_cast<std::uint64_t>(max_thousandths / 1000)) return std::nullopt;
      return static_cast<std::int64_t>(u) * 1000;
    }
    const auto i = v.get<std::int64_t>();
    if (i > max_thousandths / 1000 || i < -max_thousandths / 1000) return std::nullopt;
    return i * 1000;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    const double scaled = d * 1000.0;
    if (std::fabs(scaled) > static_cast<double>(max_thousandths)) return std::nullopt;
    const double r = std::round(scaled);
    // A decimal text of three places parses to a double within a rounding error of it; a
    // fourth decimal shows as a clear distance.
    if (std::fabs(scaled - r) > std::max(1e-6, std::fabs(scaled) * 1e-15)) return std::nullopt;
    return static_cast<std::int64_t>(r);
  }
  if (v.is_string()) return from_text(v.get_ref<const std::string&>());
  return std::nullopt;
}

// Whole values are written as integers: 2000 gives 2 and 1500 gives 1.5.
json thousandths_json(std::int64_t v) {
  if (v % 1000 == 0) return json(v / 1000);
  return json(static_cast<double>(v) / 1000.0);
}

std::string thousandths_text(std::int64_t v) {
  const bool negative = v < 0;
  // Adding one before negating avoids overflow on the smallest 64-bit value, which has no positive
  // counterpart.
  const std::uint64_t a = negative ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
  const unsigned fraction = static_cast<unsigned>(a % 1000);
  std::string out = negative ? "-" : "";
  out += std::to_string(a / 1000);
  out += '.';
  out += static_cast<char>('0' + fraction / 100);
  out += static_cast<char>('0' + fraction / 10 % 10);
  out += static_cast<char>('0' + fraction % 10);
  return out;
}

// Rounds halves away from zero by working on the magnitude: 2500 over 1000 gives 3, and -2500
// gives -3. `den` must be positive.
std::int64_t round_div(__int128 num, std::int64_t den) {
  const bool negative = num < 0;
  const __int128 a = negative ? -num : num;
  __int128 q = a / den;
  if ((a % den) * 2 >= den) ++q;
  return saturate(negative ? -q : q);  // a product of two huge values stays huge
}

// Both factors are in thousandths, so one factor of 1000 is divided out: 1.5 units (1500) at 250
// fils give 375. The 128-bit product cannot overflow.
std::int64_t value_of(std::int64_t quantity, std::int64_t unit_cost) {
  return round_div(static_cast<__int128>(quantity) * unit_cost, 1000);
}

std::optional<std::int64_t> checked_add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
  return out;
}

std::optional<std::int64_t> checked_sub(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_sub_overflow(a, b, &out)) return std::nullopt;
  return out;
}

std::optional<std::int64_t> checked_mul(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
  return out;
}

// On overflow `into` keeps its old value.
bool add_checked(std::int64_t& into, std::int64_t v) {
  const auto sum = checked_add(into, v);
  if (!sum) return false;
  into = *sum;
  return true;
}

std::int64_t saturate(__int128 v) {
  constexpr __int128 hi = std::numeric_limits<std::int64_t>::max();
  constexpr __int128 lo = std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v > hi ? hi : v < lo ? lo : v);
}

}  // namespace qalamor::server::domain
