#pragma once
// Which top-level navigations the main view may make: only pages of the app origin, plus
// the two blank documents a browser view makes on its own.
#include <string>
#include <string_view>

#include "lib/url.hpp"
#include "platform/types.hpp"

namespace qalamor {

// Same scheme and host as the app origin, no port and no credentials.
bool is_app_url(const url& u, const platform::app_origin& origin);

bool navigation_allowed(std::string_view url, const platform::app_origin& origin);

// The standard-error line for a refused navigation (without the line break). It names the
// scheme only: the rest of an address may carry tokens or personal data.
std::string blocked_line(std::string_view url);

}  // namespace qalamor
