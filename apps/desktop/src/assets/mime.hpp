#pragma once
#include <string_view>

namespace qalamor::assets {

// MIME type of a served path by its extension (case-insensitive);
// "application/octet-stream" when the extension is unknown or missing.
std::string_view mime_for(std::string_view path);

}  // namespace qalamor::assets
