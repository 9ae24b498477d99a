/*
 * Turns a request path into the decompressed bytes of one table entry. serve normalises the path
 * to a key, tries that key, then the key with ".html" added, then the entry document, and
 * decompresses whichever entry it finds. The table is only read, and the bytes go into a fresh
 * string for each answer, so no state is kept between calls. Failures come back as error values.
 */
#include "assets/asset_lookup.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <exception>

#include "assets/asset_key.hpp"

namespace qalamor::assets {
namespace {

constexpr std::string_view entry_document = "/index.html";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

result<served_asset> decompress(const asset& entry) {
  std::string bytes;
  // A damaged raw_size can be too large to allocate; the exception becomes an error result here
  // instead of leaving serve.
  try {
    bytes.resize(entry.raw_size);
  } catch (const std::exception&) {
    return error{"asset_corrupt", std::string(entry.path)};
  }
  if (entry.data == nullptr && entry.size != 0) return error{"asset_corrupt", std::string(entry.path)};
  // The decoder fails when the stream holds more than raw_size bytes; fewer shows in `decoded`.
  unsigned char spare = 0;
  // Works both ways: the room available going in, the number of bytes written coming out.
  std::size_t decoded = bytes.size();
  // An entry with raw_size 0 hands the decoder the address of spare, while the capacity passed
  // stays 0.
  auto* out = bytes.empty() ? &spare : reinterpret_cast<unsigned char*>(bytes.data());
  const auto status = BrotliDecoderDecompress(entry.size, entry.data, &decoded, out);
  if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.raw_size) {
    return error{"asset_corrupt", std::string(entry.path)};
  }
  served_asset served;
  served.key = std::string(entry.path);
  served.mime = std::string(entry.mime);
  served.bytes = std::move(bytes);
  served.is_html = entry.mime.starts_with("text/html");
  return served;
}

}  // namespace

std::optional<std::string> normalise_path(std::string_view request_path) {
  std::string_view path = request_path.substr(0, request_path.find_first_of("?#"));

  std::string decoded;
  decoded.reserve(path.size() + 1);
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      decoded.push_back(path[i]);
      continue;
    }
    if (i + 2 >= path.size()) return std::nullopt;  // cut-off escape
    const int high = hex_value(path[i + 1]);
    const int low = hex_value(path[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "%41" gives 4 * 16 + 1 = 65, the letter A.
    const auto c = static_cast<unsigned char>(high * 16 + low);
    // Anything else stays escaped, and an escaped key does not exist.
    if (!is_unreserved(c)) return std::nullopt;
    decoded.push_back(static_cast<char>(c));
    i += 2;
  }

  // Dropping the slash before the empty test lets "/" and "" both end as the empty key; "a/"
  // becomes "/a".
  if (!decoded.empty() && decoded.back() == '/') decoded.pop_back();
  if (decoded.empty()) return std::string();
  if (decoded.front() != '/') decoded.insert(decoded.begin(), '/');
  if (!is_valid_key(decoded)) return std::nullopt;
  return decoded;
}

const asset* find(const table& assets, std::string_view key) {
  if (assets.entries == nullptr || assets.count == 0) return nullptr;
  const asset* end = assets.entries + assets.count;
  // Gives the first path not below the key, which may be a different path or the end, hence the
  // test that follows. An unsorted table could miss entries.
  const asset* it =
      std::lower_bound(assets.entries, end, key, [](const asset& a, std::string_view k) { return a.path < k; });
  return (it != end && it->path == key) ? it : nullptr;
}

result<served_asset> serve(const table& assets, std::string_view request_path) {
  // A refused path and the root both become the empty key here, so both go straight to the entry
  // document.
  const std::string key = normalise_path(request_path).value_or(std::string());
  const asset* entry = nullptr;
  if (!key.empty()) {
    entry = find(assets, key);
    if (entry == nullptr) entry = find(assets, key + ".html");
  }
  if (entry == nullptr) entry = find(assets, entry_document);
  if (entry == nullptr) return error{"not_found", std::string(entry_document)};
  return decompress(*entry);
}

}  // namespace qalamor::assets
