/*
 * Folds text for searching: UTF-8 is decoded to code points, these are mapped or dropped one by
 * one, and the rest is encoded again. unify holds the letter folding shared by normalize_arabic
 * and picker_text, whereas code_text changes just digits and case, so different letters in a code
 * stay different. search_words relies on picker_text leaving single spaces between words and none
 * at the ends.
 */
#include "domain/arabic_text.hpp"

namespace qalamor::server::domain {
namespace {

// Code points of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte decides the length; 0 marks a byte that cannot start a sequence, such as a
    // stray continuation byte.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
    // The bounds test comes before the loop, so a sequence cut off at the end of the text is never
    // read past it.
    bool valid = len > 0 && i + len <= s.size();
    for (std::size_t k = 1; valid && k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xc0) != 0x80) valid = false;
      cp = (cp << 6) | (c & 0x3f);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not text.
    if (valid && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                  (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff))
      valid = false;
    if (!valid) {
      out.push_back(0xfffd);
      // Just one byte is skipped, so a good character after a broken lead byte survives: bytes E2
      // 41 read as U+FFFD and then A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The value picks one to four bytes: U+0627 lies below 0x800 and becomes D8 A7.
std::string encode(const std::u32string& cps) {
  std::string out;
  out.reserve(cps.size() * 2);
  for (char32_t cp : cps) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
  }
  return out;
}

char32_t digit_of(char32_t cp) {
  if (cp >= 0x0660 && cp <= 0x0669) return U'0' + (cp - 0x0660);
  if (cp >= 0x06f0 && cp <= 0x06f9) return U'0' + (cp - 0x06f0);
  return cp;
}

// The white space a browser's String.prototype.trim removes.
bool is_space(char32_t cp) {
  return cp == U' ' || (cp >= 0x09 && cp <= 0x0d) || cp == 0xa0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200a) ||
         cp == 0x2028 || cp == 0x2029 || cp == 0x202f || cp == 0x205f || cp == 0x3000 || cp == 0xfeff;
}

// Lower case of the Latin letters names are written with (ASCII and Latin-1).
char32_t lower(char32_t cp) {
  if (cp >= U'A' && cp <= U'Z') return cp + 32;
  // 0xd7 is the multiplication sign, which sits among the capitals and has no lower case.
  if (cp >= 0xc0 && cp <= 0xde && cp != 0xd7) return cp + 32;
  return cp;
}

std::u32string trimmed(const std::u32string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && is_space(s[a])) ++a;
  while (b > a && is_space(s[b - 1])) --b;
  return s.substr(a, b - a);
}

std::u32string unify(std::string_view text) {
  std::u32string out;
  for (char32_t cp : decode(text)) {
    // Must run before the next test: the Arabic-Indic digits U+0660 to U+0669 lie inside the range
    // of marks dropped there and would vanish.
    cp = digit_of(cp);
    if ((cp >= 0x064b && cp <= 0x0670) || cp == 0x0640) continue;   // harakat, marks, superscript alef, tatweel
    if (cp == 0x0623 || cp == 0x0625 || cp == 0x0622) cp = 0x0627;  // أ إ آ
    else if (cp == 0x0629) cp = 0x0647;                             // ة
    else if (cp == 0x0649) cp = 0x064a;                             // ى
    out.push_back(lower(cp));
  }
  return out;
}

// Knows lower-case letters and ASCII digits only, so text has to pass through unify first; a
// capital would count as a separator.
bool word_char(char32_t cp) {
  return (cp >= U'a' && cp <= U'z') || (cp >= U'0' && cp <= U'9') || (cp >= 0x0621 && cp <= 0x064a);
}

}  // namespace

std::string ascii_digits(std::string_view text) {
  std::u32string cps = decode(text);
  for (char32_t& cp : cps) cp = digit_of(cp);
  return encode(cps);
}

std::string normalize_arabic(std::string_view text) { return encode(trimmed(unify(text))); }

std::string picker_text(std::string_view text) {
  std::u32string out;
  // A separator is only remembered here and written when the next word character arrives, so runs
  // collapse and none is left at either end: "A -- B!" becomes "a b".
  bool gap = false;
  for (char32_t cp : trimmed(unify(text))) {
    // This letter lies outside the range word_char accepts, so unmapped it would split the word.
    if (cp == 0x0671) cp = 0x0627;  // ٱ
    if (!word_char(cp)) {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out.push_back(U' ');
    gap = false;
    out.push_back(cp);
  }
  return encode(out);
}

std::string code_text(std::string_view text) {
  std::u32string out;
  for (char32_t cp : decode(text)) {
    // Dropped, not turned into spaces, so a code broken over two lines is rejoined: 12 and 34
    // become 1234.
    if (cp == U'\r' || cp == U'\n' || cp == U'\t') continue;
    out.push_back(lower(digit_of(cp)));
  }
  return encode(trimmed(out));
}

std::vector<std::string> search_words(std::string_view query) {
  static const std::string article = "\u0627\u0644";  // ال
  std::vector<std::string> out;
  const std::string text = picker_text(query);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    // Letters are counted in code points but erased in bytes: "الباب" becomes "باب", while "الم"
    // has only three letters and stays whole.
    std::string word = text.substr(start, end - start);
    // Two more letters (two bytes each) after the article.
    if (word.rfind(article, 0) == 0 && decode(word).size() >= 4) word.erase(0, article.size());
    if (!word.empty()) out.push_back(std::move(word));
    start = end + 1;
  }
  return out;
}

}  // namespace qalamor::server::domain
