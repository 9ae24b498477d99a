#pragma once
// The Arabic search normalisations the UI matches with, so that a search typed in the UI
// finds on the server what it would find in a loaded list:
// - normalize_arabic: Arabic-Indic and Eastern Arabic-Indic digits to ASCII, harakat and
//   Quranic marks (U+064B..U+0670) and the tatweel removed, أ إ آ to ا, ة to ه, ى to ي,
//   lower case, trimmed;
// - picker_text: normalize_arabic, ٱ to ا, every run of characters other than a-z, 0-9 and
//   the Arabic letters U+0621..U+064A as one space, trimmed (names and queries);
// - code_text: digits to ASCII, line breaks and tabs removed, trimmed, lower case (codes
//   and barcodes).
#include <string>
#include <string_view>
#include <vector>

namespace qalamor::server::domain {

std::string ascii_digits(std::string_view text);
std::string normalize_arabic(std::string_view text);
std::string picker_text(std::string_view text);
std::string code_text(std::string_view text);

// The words a search asks for: the picker text of the query split at spaces, each without a
// leading "ال" when at least two letters are left (a word with the article is still found,
// since the word without it is inside it).
std::vector<std::string> search_words(std::string_view query);

}  // namespace qalamor::server::domain
