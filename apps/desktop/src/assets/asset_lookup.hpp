#pragma once
// Answering a request path from the asset table. Nothing here touches the disk.
#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_table.hpp"
#include "shared/result.hpp"

namespace qalamor::assets {

// The table key a request path names. Query and fragment are cut off, one trailing "/" is
// dropped and percent-escapes of unreserved characters are decoded. The root ("/" or "")
// gives "". A path that can never be a key (dot segments, an escaped slash, backslash,
// NUL or any other escape, control or non-ASCII byte) gives nullopt.
std::optional<std::string> normalise_path(std::string_view request_path);

// The entry with exactly this key, or nullptr.
const asset* find(const table& assets, std::string_view key);

struct served_asset {
  std::string key;  // the table key that answered
  std::string mime;
  std::string bytes;  // decompressed
  bool is_html = false;
};

// The key itself, else key + ".html", else "/index.html" (every client-side route loads the
// entry document). Errors: "asset_corrupt" when the stored bytes do not decompress to their
// recorded length, "not_found" when the table has no entry document.
result<served_asset> serve(const table& assets, std::string_view request_path);

}  // namespace qalamor::assets
