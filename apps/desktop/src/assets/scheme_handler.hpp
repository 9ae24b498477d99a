#pragma once
// The custom-scheme handler that serves the embedded UI.
#include <string_view>

#include "assets/asset_table.hpp"
#include "platform/types.hpp"

namespace qalamor::assets {

// GET and HEAD only (anything else: 405, empty body). HTML answers carry `ui_policy` as
// their Content-Security-Policy; content-hashed files under "/assets/" may be cached for
// good, everything else is revalidated. A damaged entry answers 500.
platform::scheme_response serve_ui_request(const table& assets, std::string_view ui_policy,
                                           const platform::scheme_request& request);

}  // namespace qalamor::assets
