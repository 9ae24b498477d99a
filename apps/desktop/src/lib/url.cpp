/*
 * Parses an absolute URL into normalised parts and writes such parts back as text. parse_url trims
 * and cleans the input, then the parser reads the scheme and chooses a route by it and by the
 * slashes that follow. A position p moves forward through the text, with one step leaving it where
 * the next begins, and the parts gather in u_. Hosts go through parse_host, which brings IPv4 and
 * IPv6 addresses into one spelling. There is no base URL, so relative text gives nullopt.
 */
#include "lib/url.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace qalamor {
namespace {

// Stands for a read past the end. Being negative, it cannot equal a real byte, which is 0 to 255.
constexpr int eof = -1;

bool is_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_hex(int c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hex_value(int c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}
char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_scheme_char(int c) { return is_alpha(c) || is_digit(c) || c == '+' || c == '-' || c == '.'; }

// Percent-encode sets, on bytes: bytes of multi-byte UTF-8 are all above 0x7E.
bool in_c0_control_set(unsigned char c) { return c < 0x20 || c > 0x7E; }
bool in_fragment_set(unsigned char c) {
  return in_c0_control_set(c) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
}
// "#" is encoded here because, left bare, it would start the fragment.
bool in_query_set(unsigned char c) {
  return in_c0_control_set(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
}
bool in_special_query_set(unsigned char c) { return in_query_set(c) || c == '\''; }
bool in_path_set(unsigned char c) {
  return in_query_set(c) || c == '?' || c == '^' || c == '`' || c == '{' || c == '}';
}
// Covers the characters that delimit the authority, so an "@" or ":" inside a user name is written
// as %40 or %3A and does not read back as a delimiter.
bool in_userinfo_set(unsigned char c) {
  return in_path_set(c) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' || (c >= '[' && c <= '^') ||
         c == '|';
}

// The byte is split into two hexadecimal digits, so a space (0x20) becomes "%20". "%" itself is in
// none of the sets, so escapes already in the text pass unchanged and are not encoded twice.
template <class Set>
void append_encoded(std::string& out, unsigned char c, Set in_set) {
  static constexpr char digits[] = "0123456789ABCDEF";
  if (in_set(c)) {
    out.push_back('%');
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 0xF]);
  } else {
    out.push_back(static_cast<char>(c));
  }
}

template <class Set>
std::string encode(std::string_view in, Set in_set) {
  std::string out;
  out.reserve(in.size());
  for (char c : in) append_encoded(out, static_cast<unsigned char>(c), in_set);
  return out;
}

bool is_forbidden_host_char(unsigned char c) {
  switch (c) {
    case 0x00:
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|': return true;
    default: return false;
  }
}
// The stricter set for hosts of special schemes. It is tested after percent-decoding, so a "%"
// still present then is refused.
bool is_forbidden_domain_char(unsigned char c) {
  return is_forbidden_host_char(c) || c < 0x20 || c == '%' || c == 0x7F;
}

// An empty result never equals a port number, so a scheme without a default keeps whatever port
// was given.
std::optional<int> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

// --- IPv4 -------------------------------------------------------------------------------

// Values above 2^32 are all refused later, so they saturate instead of overflowing.
constexpr std::uint64_t ipv4_cap = (std::uint64_t{1} << 32) + 1;

// A leading "0x" means hexadecimal and a leading 0 octal: "0x10" is 16, "010" is 8 and "08" is
// refused. "0x" with no digits after it counts as 0.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view in) {
  if (in.empty()) return std::nullopt;
  int radix = 10;
  if (in.size() >= 2 && in[0] == '0' && (in[1] == 'x' || in[1] == 'X')) {
    radix = 16;
    in.remove_prefix(2);
  } else if (in.size() >= 2 && in[0] == '0') {
    radix = 8;
    in.remove_prefix(1);
  }
  std::uint64_t value = 0;
  for (char ch : in) {
    int c = static_cast<unsigned char>(ch);
    int d;
    if (radix == 16 && is_hex(c)) d = hex_value(c);
    else if (radix == 10 && is_digit(c)) d = c - '0';
    else if (radix == 8 && c >= '0' && c <= '7') d = c - '0';
    else return std::nullopt;
    // value is at most 2^32 + 1 before this step, so multiplying by 16 stays far below 2^64.
    value = value * radix + d;
    if (value > ipv4_cap) value = ipv4_cap;
  }
  return value;
}

// Empty parts are kept: "a..b" gives three and "" gives one, so callers may use parts.back()
// without a test.
std::vector<std::string_view> split_dots(std::string_view in) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    auto dot = in.find('.', start);
    if (dot == std::string_view::npos) {
      parts.push_back(in.substr(start));
      return parts;
    }
    parts.push_back(in.substr(start, dot - start));
    start = dot + 1;
  }
}

bool ends_in_number(std::string_view domain) {
  auto parts = split_dots(domain);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  std::string_view last = parts.back();
  if (!last.empty()) {
    bool digits = true;
    for (char c : last) digits = digits && is_digit(static_cast<unsigned char>(c));
    if (digits) return true;
  }
  return parse_ipv4_number(last).has_value();
}

std::optional<std::string> parse_ipv4(std::string_view in) {
  auto parts = split_dots(in);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (auto part : parts) {
    auto n = parse_ipv4_number(part);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  // With one, two, three or four numbers, the last must be below 2^32, 2^24, 2^16 or 2^8.
  std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
  if (numbers.back() >= limit) return std::nullopt;
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  std::string out;
  for (int i = 3; i >= 0; --i) {
    out += std::to_string((address >> (8 * i)) & 0xFF);
    if (i) out += '.';
  }
  return out;
}

// --- IPv6 -------------------------------------------------------------------------------

std::optional<std::array<std::uint16_t, 8>> parse_ipv6(std::string_view in) {
  // piece is the index of the next 16-bit group. compress is the index of the first group after
  // "::", or -1 while none was met. The "::" uses up one group itself, which stays zero.
  std::array<std::uint16_t, 8> address{};
  int piece = 0;
  int compress = -1;
  std::size_t p = 0;
  auto at = [&](std::size_t i) { return i < in.size() ? static_cast<unsigned char>(in[i]) : eof; };

  if (at(p) == ':') {
    if (at(p + 1) != ':') return std::nullopt;
    p += 2;
    compress = ++piece;
  }
  while (at(p) != eof) {
    if (piece == 8) return std::nullopt;
    if (at(p) == ':') {
      if (compress != -1) return std::nullopt;
      ++p;
      compress = ++piece;
      continue;
    }
    unsigned value = 0;
    int length = 0;
    while (length < 4 && is_hex(at(p))) {
      value = value * 16 + hex_value(at(p));
      ++p;
      ++length;
    }
    // A dot means that the digits just read began an IPv4 tail, so p steps back and they are read
    // again as decimal. The tail fills two groups, so at most six may come before it.
    if (at(p) == '.') {
      if (length == 0) return std::nullopt;
      p -= length;
      if (piece > 6) return std::nullopt;
      int seen = 0;
      while (at(p) != eof) {
        int v4 = -1;
        if (seen > 0) {
          if (at(p) == '.' && seen < 4) ++p;
          else return std::nullopt;
        }
        if (!is_digit(at(p))) return std::nullopt;
        // v4 starts at -1 so that a first digit can be told from a digit after a zero: "0" is
        // accepted, "01" is refused.
        while (is_digit(at(p))) {
          int n = at(p) - '0';
          if (v4 == -1) v4 = n;
          else if (v4 == 0) return std::nullopt;
          else v4 = v4 * 10 + n;
          if (v4 > 255) return std::nullopt;
          ++p;
        }
        // Two decimal parts share a group: 1 and then 2 give 0x0102. piece moves on after the
        // second and fourth parts.
        address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + v4);
        ++seen;
        if (seen == 2 || seen == 4) ++piece;
      }
      if (seen != 4) return std::nullopt;
      break;
    } else if (at(p) == ':') {
      ++p;
      if (at(p) == eof) return std::nullopt;
    } else if (at(p) != eof) {
      return std::nullopt;
    }
    address[piece] = static_cast<std::uint16_t>(value);
    ++piece;
  }
  if (compress != -1) {
    // Moves the groups read after "::" to the end, last one first, leaving zeros between. For
    // "1::2", piece is 3 and compress is 2, so one swap takes the 2 from index 2 to index 7.
    int swaps = piece - compress;
    piece = 7;
    while (piece != 0 && swaps > 0) {
      std::swap(address[piece], address[compress + swaps - 1]);
      --piece;
      --swaps;
    }
  } else if (piece != 8) {
    return std::nullopt;
  }
  return address;
}

std::string serialize_ipv6(const std::array<std::uint16_t, 8>& address) {
  // The first longest run of two or more zero pieces is written as "::".
  int compress = -1, best = 1;
  for (int i = 0; i < 8;) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j < 8 && address[j] == 0) ++j;
    // best starts at 1, so a lone zero is not shortened, and the strict comparison keeps the first
    // of equal runs: 1:0:0:2:0:0:3:4 becomes 1::2:0:0:3:4.
    if (j - i > best) {
      best = j - i;
      compress = i;
    }
    i = j;
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string out = "[";
  bool ignore_zero = false;
  for (int i = 0; i < 8; ++i) {
    if (ignore_zero && address[i] == 0) continue;
    ignore_zero = false;
    if (compress == i) {
      // A group before the run has already written its own colon, so one more completes the "::".
      out += i == 0 ? "::" : ":";
      ignore_zero = true;
      continue;
    }
    std::string hex;
    unsigned v = address[i];
    do {
      hex.insert(hex.begin(), digits[v & 0xF]);
      v >>= 4;
    } while (v);
    out += hex;
    if (i != 7) out += ':';
  }
  out += ']';
  return out;
}

// --- hosts ------------------------------------------------------------------------------

std::optional<std::string> parse_host(std::string_view in, bool special) {
  if (!in.empty() && in.front() == '[') {
    if (in.size() < 2 || in.back() != ']') return std::nullopt;
    auto address = parse_ipv6(in.substr(1, in.size() - 2));
    if (!address) return std::nullopt;
    return serialize_ipv6(*address);
  }
  if (!special) {
    // Opaque host of a non-special scheme: kept as written (no lowercasing), encoded.
    for (char c : in) {
      if (is_forbidden_host_char(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return encode(in, in_c0_control_set);
  }
  // Decoding comes before the check, so "%2F" turns into "/" and is refused. Bytes from 0x80 up
  // are refused as well: an international name must arrive in its ASCII form, as nothing here
  // converts it.
  std::string domain = percent_decode(in);
  for (char& c : domain) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || is_forbidden_domain_char(u)) return std::nullopt;
    c = to_lower(c);
  }
  if (domain.empty()) return std::nullopt;
  // A domain that ends in a number is not kept as a name: it reads as IPv4 or the whole parse
  // fails.
  if (ends_in_number(domain)) return parse_ipv4(domain);
  return domain;
}

// --- paths ------------------------------------------------------------------------------

bool equals_lower(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (to_lower(a[i]) != lower[i]) return false;
  }
  return true;
}
bool is_single_dot(std::string_view s) { return s == "." || equals_lower(s, "%2e"); }
bool is_double_dot(std::string_view s) {
  return s == ".." || equals_lower(s, ".%2e") || equals_lower(s, "%2e.") || equals_lower(s, "%2e%2e");
}
bool is_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_alpha(static_cast<unsigned char>(s[0])) && (s[1] == ':' || s[1] == '|');
}
bool is_normalized_windows_drive_letter(std::string_view s) { return is_windows_drive_letter(s) && s[1] == ':'; }

// Reads one cleaned URL. run hands u_ out by move, so a parser object serves a single parse.
class parser {
 public:
  explicit parser(std::string input) : in_(std::move(input)) {}

  std::optional<url> run() {
    std::size_t p = 0;
    if (p >= in_.size() || !is_alpha(at(p))) return std::nullopt;
    while (p < in_.size() && is_scheme_char(at(p))) ++p;
    if (at(p) != ':') return std::nullopt;
    for (std::size_t i = 0; i < p; ++i) u_.scheme.push_back(to_lower(in_[i]));
    // Must be set before the first is_slash call, which takes a backslash for a slash only in
    // special schemes.
    special_ = is_special_scheme(u_.scheme);
    ++p;

    if (u_.scheme == "file") return file(p);
    if (special_) {
      // "https:x", "https:/x" and "https:///x" all mean "https://x".
      while (is_slash(at(p))) ++p;
      if (!authority(p)) return std::nullopt;
      path(p);
    } else if (at(p) == '/' && at(p + 1) == '/') {
      p += 2;
      if (!authority(p)) return std::nullopt;
      path(p);
    } else if (at(p) == '/') {
      path(p);
    } else {
      opaque_path(p);
    }
    query_and_fragment(p);
    return std::move(u_);
  }

 private:
  // The cast keeps bytes above 0x7F from turning negative, where 0xFF could be taken for eof.
  int at(std::size_t i) const { return i < in_.size() ? static_cast<unsigned char>(in_[i]) : eof; }
  bool is_slash(int c) const { return c == '/' || (special_ && c == '\\'); }
  bool ends_authority(int c) const { return c == eof || is_slash(c) || c == '?' || c == '#'; }

  // Reads credentials, host and port, and leaves p at the character that ended them. On false the
  // whole parse is given up, so p and u_ may be left half updated.
  bool authority(std::size_t& p) {
    u_.has_authority = true;
    std::size_t end = p;
    while (!ends_authority(at(end))) ++end;
    std::string_view section(in_.data() + p, end - p);

    // Credentials run up to the last "@"; the first ":" among them starts the password.
    auto at_sign = section.rfind('@');
    if (at_sign != std::string_view::npos) {
      std::string_view userinfo = section.substr(0, at_sign);
      auto colon = userinfo.find(':');
      u_.username = encode(userinfo.substr(0, colon), in_userinfo_set);
      if (colon != std::string_view::npos) u_.password = encode(userinfo.substr(colon + 1), in_userinfo_set);
      section.remove_prefix(at_sign + 1);
      if (section.empty()) return false;
    }

    // The port starts at the first ":" outside an IPv6 literal.
    std::size_t colon = std::string_view::npos;
    bool in_brackets = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
      if (section[i] == '[') in_brackets = true;
      else if (section[i] == ']') in_brackets = false;
      else if (section[i] == ':' && !in_brackets) {
        colon = i;
        break;
      }
    }
    std::string_view host_text = section.substr(0, colon);
    if (colon != std::string_view::npos && host_text.empty()) return false;
    if (special_ && host_text.empty()) return false;

    if (colon != std::string_view::npos) {
      std::string_view port_text = section.substr(colon + 1);
      long value = 0;
      for (char c : port_text) {
        if (!is_digit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
        // Tested inside the loop, so a long run of digits stops before value can overflow.
        if (value > 65535) return false;
      }
      // A default port is dropped, so https with ":443" and https without a port parse alike. A
      // ":" with nothing after it counts as no port.
      if (!port_text.empty() && default_port(u_.scheme) != static_cast<int>(value)) {
        u_.port = static_cast<int>(value);
      }
    }

    if (host_text.empty()) {
      u_.host.clear();
    } else {
      auto host = parse_host(host_text, special_);
      if (!host) return false;
      u_.host = std::move(*host);
    }
    p = end;
    return true;
  }

  // Takes no credentials or port: the text up to the path goes to parse_host whole, and that
  // refuses ":" and "@" outside brackets.
  std::optional<url> file(std::size_t p) {
    u_.has_authority = true;
    std::string first_segment;
    if (is_slash(at(p)) && is_slash(at(p + 1))) {
      p += 2;
      std::size_t end = p;
      while (!ends_authority(at(end))) ++end;
      std::string_view host_text(in_.data() + p, end - p);
      if (is_windows_drive_letter(host_text)) {
        // "file://C:/x" names a drive, not a host; it stays the first path segment.
        first_segment.assign(host_text);
        first_segment[1] = ':';
        p = end;
        std::vector<std::string> segments{first_segment};
        if (is_slash(at(p))) {
          ++p;
          path_segments(p, segments);
        }
        u_.path = join(segments);
        query_and_fragment(p);
        return std::move(u_);
      }
      if (!host_text.empty()) {
        auto host = parse_host(host_text, true);
        if (!host) return std::nullopt;
        // "localhost" and no host are stored alike, as an empty host.
        u_.host = *host == "localhost" ? std::string() : std::move(*host);
      }
      p = end;
    }
    path(p);
    query_and_fragment(p);
    return std::move(u_);
  }

  // Reads segments up to "?", "#" or the end, resolving "." and "..".
  void path_segments(std::size_t& p, std::vector<std::string>& segments) {
    std::string buffer;
    for (;; ++p) {
      int c = at(p);
      bool separator = is_slash(c);
      if (c == eof || separator || c == '?' || c == '#') {
        if (is_double_dot(buffer)) {
          // ".." does not remove a file URL's drive letter, so "/C:/.." stays "/C:/". With no
          // segments left it removes nothing, so a path cannot climb above its root.
          if (!(u_.scheme == "file" && segments.size() == 1 && is_normalized_windows_drive_letter(segments[0])) &&
              !segments.empty()) {
            segments.pop_back();
          }
          // A dot segment at the very end leaves an empty one behind, which keeps the trailing
          // slash: "/a/b/.." becomes "/a/".
          if (!separator) segments.emplace_back();
        } else if (is_single_dot(buffer)) {
          if (!separator) segments.emplace_back();
        } else {
          if (u_.scheme == "file" && segments.empty() && is_windows_drive_letter(buffer)) buffer[1] = ':';
          segments.push_back(buffer);
        }
        buffer.clear();
        if (!separator) return;
      } else {
        append_encoded(buffer, static_cast<unsigned char>(c), in_path_set);
      }
    }
  }

  // The slash goes before each segment, so an empty list gives "" and a single empty segment gives
  // "/".
  static std::string join(const std::vector<std::string>& segments) {
    std::string out;
    for (const auto& s : segments) {
      out += '/';
      out += s;
    }
    return out;
  }

  void path(std::size_t& p) {
    std::vector<std::string> segments;
    if (special_) {
      // A special URL always has a path, at least "/".
      if (is_slash(at(p))) ++p;
      path_segments(p, segments);
    } else if (at(p) == '/') {
      ++p;
      path_segments(p, segments);
    }
    u_.path = join(segments);
  }

  void opaque_path(std::size_t& p) {
    // Text such as the part after "mailto:" is not split, so dots and inner spaces stay as
    // written; only controls and bytes above 0x7E are encoded.
    u_.opaque_path = true;
    while (at(p) != eof && at(p) != '?' && at(p) != '#') {
      append_encoded(u_.path, static_cast<unsigned char>(at(p)), in_c0_control_set);
      ++p;
    }
  }

  void query_and_fragment(std::size_t& p) {
    if (at(p) == '?') {
      ++p;
      std::string query;
      while (at(p) != eof && at(p) != '#') {
        auto c = static_cast<unsigned char>(at(p));
        if (special_) append_encoded(query, c, in_special_query_set);
        else append_encoded(query, c, in_query_set);
        ++p;
      }
      // Set even when empty, so a bare "?" stays distinct from having no query, and href writes it
      // back.
      u_.query = std::move(query);
    }
    if (at(p) == '#') {
      ++p;
      u_.fragment = encode(std::string_view(in_).substr(p), in_fragment_set);
      p = in_.size();
    }
  }

  std::string in_;
  url u_;
  bool special_ = false;
};

}  // namespace

bool is_special_scheme(std::string_view s) {
  return s == "http" || s == "https" || s == "ws" || s == "wss" || s == "ftp" || s == "file";
}

bool is_valid_scheme(std::string_view text) {
  if (text.empty() || !is_alpha(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text) {
    if (!is_scheme_char(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A "%" without two hexadecimal digits after it is copied as it is. There is a single pass, so
    // "%2541" gives "%41" and not "A".
    if (text[i] == '%' && i + 2 < text.size() && is_hex(static_cast<unsigned char>(text[i + 1])) &&
        is_hex(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(hex_value(static_cast<unsigned char>(text[i + 1])) * 16 +
                                      hex_value(static_cast<unsigned char>(text[i + 2]))));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::optional<url> parse_url(std::string_view input) {
  // Leading and trailing C0 controls and spaces go, and so does every tab and newline.
  std::size_t begin = 0, end = input.size();
  while (begin < end && static_cast<unsigned char>(input[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(input[end - 1]) <= 0x20) --end;
  std::string cleaned;
  cleaned.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    char c = input[i];
    if (c != '\t' && c != '\n' && c != '\r') cleaned.push_back(c);
  }
  return parser(std::move(cleaned)).run();
}

// The parts are stored already encoded, so only delimiters are added here.
std::string url::href() const {
  std::string out = scheme + ":";
  if (has_authority) {
    out += "//";
    if (!username.empty() || !password.empty()) {
      out += username;
      // An empty password loses its colon: "x:@" in the input comes back as "x@".
      if (!password.empty()) out += ":" + password;
      out += '@';
    }
    out += host;
    if (port) out += ":" + std::to_string(*port);
  } else if (!opaque_path && path.size() >= 2 && path[0] == '/' && path[1] == '/') {
    // Without this, "x:/.//y" would read back with "y" as its host.
    out += "/.";
  }
  out += path;
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

}  // namespace qalamor
