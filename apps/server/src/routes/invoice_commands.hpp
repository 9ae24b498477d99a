#pragma once
// Invoice request bodies read into the engine's commands, with the field errors (paths and
// Arabic texts) the forms show.
#include <set>
#include <string>

#include "common/json.hpp"
#include "domain/company.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::routes {

sales::create_invoice_command read_create_invoice(const json& body);
sales::change_invoice_command read_change_invoice(const json& body);
// A body that is absent reads as no request id and no retry.
books::outcome<sales::submit_request> read_submit_request(const json& body);
books::outcome<sales::cancel_command> read_cancel(const json& body);
sales::credit_note_command read_credit_note(const json& body);
books::outcome<sales::link_original_command> read_link_original(const json& body);
// Items without a rate take the company's: 16% when it is registered for sales tax, else 0.
sales::outside_credit_note_command read_outside_credit_note(const json& body, const domain::company_record& company);

sales::invoice_includes includes_of(const std::set<std::string, std::less<>>& names);

}  // namespace qalamor::server::routes
