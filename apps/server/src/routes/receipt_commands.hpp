#pragma once
// Receipt request bodies read into the engine's commands, with the field errors the forms show.
#include <string>

#include "books/context.hpp"
#include "common/json.hpp"
#include "sales/receipts.hpp"

namespace qalamor::server::routes {

// Every field of a receipt as far as it is checked without the books; a payment date after
// `today` (yyyy-mm-dd in Amman) is refused.
books::outcome<sales::receipt_command> read_receipt(const json& body, const std::string& today);
books::outcome<sales::cancel_receipt_command> read_cancel_receipt(const json& body);

}  // namespace qalamor::server::routes
