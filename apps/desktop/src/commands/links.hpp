#pragma once
// open_external: the one way out of the app for links. A few trusted destinations open at
// once, any other https site only after the user agrees, everything else is refused.
#include <cstddef>
#include <string>
#include <string_view>

#include "commands/context.hpp"
#include "lib/config.hpp"
#include "lib/json.hpp"
#include "platform/types.hpp"
#include "shared/result.hpp"

namespace qalamor::commands {

inline constexpr std::size_t max_external_url_bytes = 1024;

enum class link_action { open, confirm, refuse };

struct link_decision {
  link_action action = link_action::refuse;
  std::string host;  // lowercased; what the confirmation names
  std::string href;  // the normalised URL handed to the opener
};

link_decision classify_external(std::string_view url, const trusted_hosts& trusted);

// The product domain and its subdomains, or exactly one of the other hosts. Empty settings
// match nothing.
bool is_trusted_host(std::string_view host, const trusted_hosts& trusted);

// Every query parameter of a mailto: URL is cc, bcc, body or subject (names decoded first).
bool mailto_query_allowed(std::string_view query);

platform::confirm_request external_link_prompt(std::string_view host);

// {"url": text} → null; "url_not_allowed", "cancelled" or the opener's message. Blocking:
// it waits for the user's answer.
result<json, json> open_external(context& ctx, const json& args);

}  // namespace qalamor::commands
