#pragma once
// The UI compiled into the executable: brotli-compressed files keyed by their served path.
#include <cstddef>
#include <string_view>

namespace qalamor::assets {

struct asset {
  std::string_view path;  // "/index.html", "/assets/app-1a2b3c.js"
  std::string_view mime;
  const unsigned char* data;  // brotli stream
  std::size_t size;
  std::size_t raw_size;  // length once decompressed
};

// Entries sorted by path in byte order, so that a lookup is a binary search.
struct table {
  const asset* entries;
  std::size_t count;
};

// Defined by the source that qalamor_embed_assets generates for each host executable.
const table& embedded();

}  // namespace qalamor::assets
