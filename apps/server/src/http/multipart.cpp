/*
 * Finds one field in a multipart/form-data body by walking from delimiter to delimiter.
 * boundary_of supplies the delimiter from the content type, part_name reads each part's name, and
 * the first match is returned as a copy. A break in the expected layout ends the walk with no
 * value.
 */
#include "http/multipart.hpp"

#include "common/text.hpp"

namespace qalamor::server::http {
namespace {

// The boundary parameter of a multipart/form-data content type.
std::optional<std::string> boundary_of(std::string_view content_type) {
  const auto semi = content_type.find(';');
  // Without a semicolon substr takes the whole string, but such a type has no boundary parameter
  // and is refused.
  if (text::lower_ascii(text::trim(content_type.substr(0, semi))) != "multipart/form-data" ||
      semi == std::string_view::npos)
    return std::nullopt;
  std::string_view rest = content_type.substr(semi + 1);
  while (!rest.empty()) {
    const auto next = rest.find(';');
    std::string_view param = text::trim(rest.substr(0, next));
    const auto eq = param.find('=');
    if (eq != std::string_view::npos && text::lower_ascii(text::trim(param.substr(0, eq))) == "boundary") {
      std::string_view value = text::trim(param.substr(eq + 1));
      // The size test keeps a lone quote from counting as both the opening and the closing one.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      // Multipart syntax allows a boundary at most 70 characters.
      if (value.empty() || value.size() > 70) return std::nullopt;
      return std::string(value);
    }
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + 1);
  }
  return std::nullopt;
}

// The name="..." of a part's headers.
std::optional<std::string> part_name(std::string_view headers) {
  std::string_view rest = headers;
  while (!rest.empty()) {
    const auto eol = rest.find("\r\n");
    const std::string_view line = rest.substr(0, eol);
    if (text::starts_with_ci(line, "content-disposition:")) {
      const auto at = line.find("name=\"");
      // "filename=" also holds name=": only the parameter that follows a separator counts.
      for (auto pos = at; pos != std::string_view::npos; pos = line.find("name=\"", pos + 1)) {
        if (pos == 0 || (line[pos - 1] != ' ' && line[pos - 1] != ';')) continue;
        // Skips the six characters of name=" to reach the value.
        const auto start = pos + 6;
        const auto end = line.find('"', start);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(line.substr(start, end - start));
      }
      return std::nullopt;
    }
    if (eol == std::string_view::npos) break;
    rest.remove_prefix(eol + 2);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> multipart_field(std::string_view content_type, std::string_view body,
                                           std::string_view field) {
  const auto boundary = boundary_of(content_type);
  if (!boundary) return std::nullopt;
  const std::string delimiter = "--" + *boundary;
  // Anything before the first delimiter is ignored.
  auto pos = body.find(delimiter);
  while (pos != std::string_view::npos) {
    // At the top of each round pos stands on the two dashes of a delimiter; what follows it tells
    // a further part from the end.
    pos += delimiter.size();
    if (body.substr(pos, 2) == "--") return std::nullopt;  // the closing delimiter
    if (body.substr(pos, 2) != "\r\n") return std::nullopt;
    pos += 2;
    const auto header_end = body.find("\r\n\r\n", pos);
    if (header_end == std::string_view::npos) return std::nullopt;
    const auto headers = body.substr(pos, header_end - pos);
    const auto content_start = header_end + 4;
    // The line break before a delimiter belongs to the delimiter, so it is searched for with it
    // and left out of the content. Line breaks inside the content are kept.
    const auto next = body.find("\r\n" + delimiter, content_start);
    if (next == std::string_view::npos) return std::nullopt;
    // A part without a name compares as an empty optional, which equals no field, not even an
    // empty one.
    if (part_name(headers) == std::string(field)) return std::string(body.substr(content_start, next - content_start));
    // Steps over the line break only, so that the next round starts on the delimiter itself.
    pos = next + 2;
  }
  return std::nullopt;
}

}  // namespace qalamor::server::http
