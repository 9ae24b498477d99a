/*
 * Judges a password by its length in characters and by the kinds of characters in it. The length
 * limit comes first and ends the check, so the character scan runs on bounded input. The scan
 * decodes UTF-8 by hand, so that letters and digits beyond ASCII count.
 */
#include "auth/password_policy.hpp"

#include "common/text.hpp"

namespace qalamor::server::auth {
namespace {

// Decodes one UTF-8 code point; a stray continuation byte reads as itself.
char32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  // The lead byte tells how many bytes follow: 0xD8 0xA7 has one, giving (0x18 << 6) | 0x27 =
  // 0x627.
  const int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
  char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
  for (int k = 0; k < extra && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80; ++k, ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3f);
  return cp;
}

bool is_digit(char32_t c) {
  // ASCII, Arabic-Indic and extended Arabic-Indic digits.
  return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06f0 && c <= 0x06f9);
}

bool is_letter(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  // Beyond ASCII, anything that is not a digit or a space counts: Arabic letters above all.
  return c >= 0x80 && !is_digit(c) && c != 0xa0 && c != 0x200f && c != 0x200e;
}

}  // namespace

bool password_too_long(std::string_view password) {
  // A UTF-8 character takes at most four bytes, so more than 1024 bytes is over 256 characters
  // without counting.
  return password.size() > 4 * max_password_length || text::utf8_length(password) > max_password_length;
}

std::vector<std::string> weak_password_reasons(std::string_view password) {
  std::vector<std::string> reasons;
  if (password_too_long(password)) return {"length"};
  if (text::utf8_length(password) < min_password_length) reasons.emplace_back("length");
  bool letter = false, digit = false;
  for (std::size_t i = 0; i < password.size();) {
    const char32_t c = next_code_point(password, i);
    letter = letter || is_letter(c);
    digit = digit || is_digit(c);
  }
  if (!letter || !digit) reasons.emplace_back("characters");
  return reasons;
}

}  // namespace qalamor::server::auth
