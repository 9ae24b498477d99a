#pragma once
// The two Content-Security-Policy texts the host sends.
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.hpp"

namespace qalamor::assets {

// The policy of every UI document. `connect_sources` follow 'self' in connect-src, in order,
// duplicates dropped: the IPC scheme and origin, the back-end and identity origins.
// Error "content_policy" when a source is empty or holds anything but printable ASCII
// without spaces, ";", "," or quotes, so that a setting can never add a directive.
result<std::string> ui_content_policy(const std::vector<std::string>& connect_sources);

// Print documents carry their fonts and images inline and run no script.
inline constexpr std::string_view print_document_policy =
    "default-src 'none'; style-src 'unsafe-inline'; font-src data:; img-src data:; base-uri 'none'; "
    "form-action 'none'";

}  // namespace qalamor::assets
