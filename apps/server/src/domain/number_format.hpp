#pragma once
// Document numbers from a format with tokens: {YYYY}, {YY}, {MMM} (JAN..DEC), {MM},
// {SEQ5}, {SEQ4}, {SEQ3} and {SEQ} (padded to 4), each replaced at its first occurrence
// only, in that order.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace qalamor::server::domain {

std::string format_document_number(std::string_view format, std::int64_t sequence, std::chrono::year_month_day date);
// A format numbers documents only when it holds a sequence token.
bool has_sequence_token(std::string_view format);

}  // namespace qalamor::server::domain
