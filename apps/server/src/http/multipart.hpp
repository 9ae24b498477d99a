#pragma once
// Reading one part of a multipart/form-data body (an upload form): the bytes of the part
// whose Content-Disposition names `field`, or nothing when the body is not such a form or
// has no such part.
#include <optional>
#include <string>
#include <string_view>

namespace qalamor::server::http {

std::optional<std::string> multipart_field(std::string_view content_type, std::string_view body,
                                           std::string_view field);

}  // namespace qalamor::server::http
