// Arbitrary bytes as the query of a list ("name=value&..."): the page, size and cursor read
// from it always name a page inside the 10000-row window, or the answer is a 400 (or a 422
// naming the fields); the envelope built for it never holds more than the page, and its next
// cursor reads back. With the low bit of the first byte set, cursor values are
// base64url-encoded first, so that the fuzzer writes what a cursor holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/crypto.hpp"
#include "fuzz_support.hpp"
#include "http/list_query.hpp"

namespace {

using namespace qalamor::server;
using namespace qalamor::server::http;
using fuzz::die;

void check_page(const list_query& q, bool page_mode) {
  if (q.size < 1 || q.size > max_page_size) die("page size outside 1..100");
  if (q.offset < 0 || q.offset >= list_window) die("first row outside the window");
  if (q.size > list_window - q.offset) die("page runs past the window");
  if (q.fetch() != q.size + 1) die("fetch is not the page and one more");
  if (page_mode && q.offset != (q.page - 1) * q.size) die("offset is not (page - 1) * size");
  if (decode_cursor(encode_cursor(q.offset)) != q.offset) die("cursor does not read back");
}

void check_envelope(const list_query& q, std::uint8_t flags) {
  // No rows, a full page, or a full page and one more.
  const std::int64_t counts[] = {0, q.size, q.fetch(), q.size / 2};
  const std::int64_t rows = counts[(flags >> 2) & 3];
  json data = json::array();
  for (std::int64_t i = 0; i < rows; ++i) data.push_back(i);
  const std::optional<std::int64_t> total =
      (flags & 0x10) ? std::optional<std::int64_t>(q.offset + rows) : std::nullopt;
  const json out = list_envelope(q, std::move(data), total);
  const auto shown = static_cast<std::int64_t>(out.at("data").size());
  if (shown != std::min(rows, q.size)) die("envelope rows");
  if (total && out.at("total_pages").get<std::int64_t>() < 1) die("no pages");
  if (const auto next = out.find("next_cursor"); next != out.end()) {
    if (rows <= q.size) die("a next cursor without a next row");
    const auto at = decode_cursor(next->get<std::string>());
    if (!at || *at != q.offset + q.size || *at >= list_window) die("next cursor");
  } else if (rows > q.size && q.offset + q.size < list_window) {
    die("no next cursor before the window ends");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  request req;
  req.method = "GET";
  req.path = "/v1/companies/c/products";
  std::string_view rest = text;
  while (true) {
    const auto amp = rest.find('&');
    const auto pair = rest.substr(0, amp);
    const auto eq = pair.find('=');
    std::string name(pair.substr(0, eq));
    std::string value(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    if ((flags & 1) && name == "cursor") value = crypto::base64url_encode(value);
    req.query.emplace_back(std::move(name), std::move(value));
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }

  const std::string_view page_param = (flags & 2) ? "tpage" : "page";
  auto q = parse_list_query(req, page_param);
  if (q) {
    check_page(*q, !q->by_cursor);
    check_envelope(*q, flags);
  } else if (!(q.error().status == 422 && !q.error().fields.empty()) && q.error().status != 400) {
    die("refused with another answer", q.error().code);
  }

  // Any text as a cursor: what decodes is a row number whose own cursor reads back.
  if (const auto v = decode_cursor(text)) {
    if (*v < 0) die("negative cursor");
    if (decode_cursor(encode_cursor(*v)) != *v) die("cursor does not read back");
  }
  return 0;
}
