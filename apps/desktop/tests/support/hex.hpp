#pragma once
#include <string>

namespace qalamor::testing {

// "1B 40 1B 70 00 19 FA": bytes as a reader compares them with a printer manual.
inline std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace qalamor::testing
