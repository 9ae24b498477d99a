#pragma once
// The raster image types a company logo may be, told by the file's first bytes and never by
// a name or a sent content type: PNG, JPEG, GIF and WebP (a single RIFF chunk of the file's
// length). SVG and everything else is refused, since it can carry script.
#include <optional>
#include <string_view>

namespace qalamor::server::domain {

std::optional<std::string_view> image_type_of(std::string_view bytes);

}  // namespace qalamor::server::domain
