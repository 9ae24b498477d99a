#pragma once
// The life of a quote: draft → sent → accepted → converted, with rejected (reopened as a
// draft) and expired (a sent quote past its expiry date) beside; and the one policy of what
// may be done with it now. The operations refuse what the policy refuses, and every answered
// quote carries the actions it allows.
#include <optional>
#include <string_view>
#include <vector>

#include "db/quotes_repository.hpp"
#include "domain/refusal.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::sales {

// Expired is never stored: it is how a sent quote past its expiry date shows.
enum class quote_status { draft, sent, accepted, rejected, expired, converted };

// The stored text converts here and nowhere else; a text this system never writes reads as
// converted, with which nothing is done.
quote_status stored_status(const db::quote_record& q);
// As shown on `today` (yyyy-mm-dd in Amman).
quote_status shown_status(const db::quote_record& q, std::string_view today);
void set_status(db::quote_record& q, quote_status s);
std::string_view status_name(quote_status s);
std::optional<quote_status> quote_status_named(std::string_view name);

// send: draft → sent; accept: sent → accepted; reject: sent or expired → rejected; reopen:
// rejected → draft; convert: accepted → a draft invoice; delete: a draft only.
enum class quote_action { edit, send, accept, reject, reopen, convert, delete_quote };

// As answered in `actions`.
std::string_view action_name(quote_action a);
// The status step that moves a quote to `target`; none for converted, which has its own.
std::optional<quote_action> step_to(quote_status target);

// Why the action may not be done with the quote now; nothing when it may. Permissions the
// routes already demand are checked here too, so that `actions` leaves them out.
std::optional<domain::refusal> refusal_of(quote_action a, const db::quote_record& q, const actor& who,
                                          std::string_view today);
// The actions offered for the quote now, in the order the screen shows them.
std::vector<quote_action> allowed_actions(const db::quote_record& q, const actor& who, std::string_view today);

}  // namespace qalamor::server::sales
