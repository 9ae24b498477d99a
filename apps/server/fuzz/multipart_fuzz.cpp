// Arbitrary bytes as an upload form: a content type, a field name and a body, read as they
// come; and a well-formed form around the bytes, whose part must come back exactly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "http/multipart.hpp"

namespace {

using namespace qalamor::server;
using fuzz::die;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // content type \n field \n body
  const auto parts = fuzz::pieces(input, '\n', 3);
  if (parts.size() == 3) {
    if (auto got = http::multipart_field(parts[0], parts[2], parts[1])) {
      // What comes back is a stretch of the body.
      if (got->size() > parts[2].size() || parts[2].find(*got) == std::string_view::npos) die("part not from the body");
    }
  }

  // The bytes as the content of the second of two parts.
  const std::string boundary = "----qalamorFuzz7MA4YWxkTrZu0gW";
  std::string form = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nx\r\n";
  form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n";
  form += "Content-Type: image/png\r\n\r\n";
  form.append(input);
  form += "\r\n--" + boundary + "--\r\n";
  const auto got = http::multipart_field("multipart/form-data; boundary=" + boundary, form, "file");
  // The content ends at the first delimiter line; bytes holding one are cut there.
  const auto end = input.find("\r\n--" + boundary);
  const std::string_view want = input.substr(0, end);
  if (!got || *got != want) die("the part did not come back exactly");
  return 0;
}
