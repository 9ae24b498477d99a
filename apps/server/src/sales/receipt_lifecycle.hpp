#pragma once
// The life of a customer receipt: active until cancelled, and the one policy of what may be
// done with it now. The operations refuse what the policy refuses, and every answered receipt
// carries the actions it allows.
#include <optional>
#include <string_view>
#include <vector>

#include "db/receipts_repository.hpp"
#include "domain/refusal.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::sales {

enum class receipt_status { active, cancelled };

// The stored text converts here and nowhere else; a text this system never writes reads as
// cancelled, with which nothing is done.
receipt_status status_of(const db::receipt_record& r);
std::string_view status_name(receipt_status s);

enum class receipt_action { cancel };

// As answered in `actions`.
std::string_view action_name(receipt_action a);

// Why the action may not be done with the receipt now; nothing when it may. Cancelling a
// cancelled receipt is answered as a repeat, not refused.
std::optional<domain::refusal> refusal_of(receipt_action a, const db::receipt_record& r, const actor& who);
// The actions offered for the receipt now.
std::vector<receipt_action> allowed_actions(const db::receipt_record& r, const actor& who);

}  // namespace qalamor::server::sales
