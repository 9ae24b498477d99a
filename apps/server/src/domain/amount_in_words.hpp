#pragma once
// An amount written out in Arabic words, as printed on vouchers: "فقط ... لا غير".
#include <cstdint>
#include <string>
#include <string_view>

namespace qalamor::server::domain {

// `fils` thousandths of the currency's unit (the currency's own decimals decide how the
// fraction is read: JOD 3 "فلس", USD 2 "سنت", IQD 0, ...). Unknown currencies read as JOD.
std::string amount_in_words(std::int64_t thousandths, std::string_view currency);
// Whole numbers: 0 "صفر", 2000 "ألفان", 11000 "أحد عشر ألف".
std::string number_in_words(std::int64_t n);

}  // namespace qalamor::server::domain
