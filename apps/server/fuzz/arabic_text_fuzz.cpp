// Arbitrary bytes through the Arabic search normalisations: each answers valid UTF-8, is
// stable when applied again, and keeps the shape the searches rely on (no Arabic-Indic
// digits, picker text of words and single spaces, search words without spaces).
#include <cstddef>
#include <cstdint>
#include <string>

#include "domain/arabic_text.hpp"
#include "fuzz_support.hpp"
#include "utf8_check.hpp"

namespace {

using namespace qalamor::server;
using fuzz::die;

bool has_indic_digit(std::string_view s) {
  // U+0660..U+0669 are D9 A0..D9 A9; U+06F0..U+06F9 are DB B0..DB B9.
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
    if ((a == 0xd9 && b >= 0xa0 && b <= 0xa9) || (a == 0xdb && b >= 0xb0 && b <= 0xb9)) return true;
  }
  return false;
}

void check_text(const char* what, const std::string& out) {
  if (!qalamor::fuzzing::utf8_by_decoding(out)) die(what, "not valid UTF-8");
  if (has_indic_digit(out)) die(what, "Arabic-Indic digit left");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string digits = domain::ascii_digits(input);
  check_text("ascii_digits", digits);
  if (domain::ascii_digits(digits) != digits) die("ascii_digits is not stable");

  const std::string normal = domain::normalize_arabic(input);
  check_text("normalize_arabic", normal);
  if (domain::normalize_arabic(normal) != normal) die("normalize_arabic is not stable", normal);

  const std::string picker = domain::picker_text(input);
  check_text("picker_text", picker);
  if (!picker.empty() && (picker.front() == ' ' || picker.back() == ' ')) die("picker text not trimmed", picker);
  if (picker.find("  ") != std::string::npos) die("picker text with a double space", picker);
  if (domain::picker_text(picker) != picker) die("picker_text is not stable", picker);
  if (domain::picker_text(normal) != picker) die("picker_text differs after normalize_arabic", picker);

  const std::string code = domain::code_text(input);
  check_text("code_text", code);
  if (code.find_first_of("\r\n\t") != std::string::npos) die("code text with a line break or tab", code);
  if (domain::code_text(code) != code) die("code_text is not stable", code);

  for (const auto& word : domain::search_words(input)) {
    if (word.empty() || word.find(' ') != std::string::npos) die("search word empty or with a space", word);
    if (picker.find(word) == std::string::npos) die("search word not in the picker text", word);
  }
  return 0;
}
