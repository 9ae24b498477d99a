/*
 * Names an image's type from its leading signature bytes, or gives nothing when no signature
 * matches.
 */
#include "domain/image_type.hpp"

#include <cstdint>

namespace qalamor::server::domain {

std::optional<std::string_view> image_type_of(std::string_view b) {
  if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return "image/png";
  if (b.size() >= 3 && b.substr(0, 3) == "\xff\xd8\xff") return "image/jpeg";
  if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) return "image/gif";
  if (b.size() >= 16 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP") {
    std::uint64_t size = 0;
    // The RIFF length is little-endian, so reading starts at its highest byte. It excludes the
    // first 8 bytes: a 100-byte file must state 92.
    for (int i = 3; i >= 0; --i) size = (size << 8) | static_cast<unsigned char>(b[4 + static_cast<std::size_t>(i)]);
    if (size + 8 == b.size()) return "image/webp";
  }
  return std::nullopt;
}

}  // namespace qalamor::server::domain
