/*
 * Builds a document number by copying the format and swapping tokens in the copy one after
 * another, filled from the date or from the zero-padded sequence. Format INV-{YYYY}-{SEQ} with
 * sequence 42 and a date in 2025 gives INV-2025-0042. A token absent from the format changes
 * nothing.
 */
#include "domain/number_format.hpp"

#include <cstdio>

namespace qalamor::server::domain {
namespace {

// The width is a minimum: 12345 at width 4 stays 12345, so long sequences are not cut.
std::string padded(std::int64_t n, int width) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return (n < 0 ? "-" : "") + digits;
}

void replace_first(std::string& s, std::string_view token, const std::string& value) {
  const auto at = s.find(token);
  if (at != std::string::npos) s.replace(at, token.size(), value);
}

}  // namespace

std::string format_document_number(std::string_view format, std::int64_t sequence, std::chrono::year_month_day date) {
  static constexpr const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const int y = static_cast<int>(date.year());
  const unsigned m = static_cast<unsigned>(date.month());
  std::string out(format);
  replace_first(out, "{YYYY}", padded(y, 4));
  replace_first(out, "{YY}", padded(y % 100, 2));
  // A year_month_day can hold a month outside 1 to 12; the test keeps the index inside months, and
  // the token then becomes empty text.
  replace_first(out, "{MMM}", m >= 1 && m <= 12 ? months[m - 1] : "");
  replace_first(out, "{MM}", padded(m, 2));
  replace_first(out, "{SEQ5}", padded(sequence, 5));
  replace_first(out, "{SEQ4}", padded(sequence, 4));
  replace_first(out, "{SEQ3}", padded(sequence, 3));
  replace_first(out, "{SEQ}", padded(sequence, 4));
  return out;
}

bool has_sequence_token(std::string_view format) {
  for (const char* t : {"{SEQ}", "{SEQ3}", "{SEQ4}", "{SEQ5}"})
    if (format.find(t) != std::string_view::npos) return true;
  return false;
}

}  // namespace qalamor::server::domain
