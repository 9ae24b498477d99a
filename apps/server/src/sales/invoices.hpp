#pragma once
// The sales documents engine: invoices, debit notes and credit notes from draft to issued,
// sent, paid, credited or cancelled (the pieces live in sales/invoices/). It takes commands
// and answers records; every change of the books goes through the posting seam
// (books::post, books::move_stock, reverse_source) on the request's transaction.
//
// Issuing numbers the document once. For a company linked to JoFotara the document is sent
// as part of issuing and posted only when JoFotara accepts; any other answer leaves it a
// numbered draft (same number, no journal entry, no stock movement, no balance effect) with
// the outcome recorded, to be corrected and resent under the same number. Each send carries
// a request id; a request id seen again is answered with what it got and never sent twice.
#include <optional>
#include <string>

#include "books/context.hpp"
#include "db/invoices_repository.hpp"
#include "domain/company.hpp"
#include "sales/invoices/commands.hpp"
#include "sales/invoices/lifecycle.hpp"
#include "sales/invoices/records.hpp"
#include "sales/sales_env.hpp"

namespace qalamor::server::sales {

books::outcome<issue_result> create_invoice(sales_env& env, const create_invoice_command& cmd);
// A draft's fields; an issued invoice's entry and stock redone with the new figures (unless
// JoFotara accepted it, paid money would exceed it, or it was credited).
books::outcome<db::invoice_record> change_invoice(sales_env& env, const std::string& id,
                                                  const change_invoice_command& cmd);
books::outcome<issue_result> issue_invoice(sales_env& env, const std::string& id, const submit_request& req);
// A posted or numbered document not accepted yet, sent to JoFotara again.
books::outcome<issue_result> resend_invoice(sales_env& env, const std::string& id, const submit_request& req);
books::outcome<db::invoice_record> mark_sent(sales_env& env, const std::string& id);
books::outcome<db::invoice_record> cancel_invoice(sales_env& env, const std::string& id, const cancel_command& cmd);
books::outcome<void> delete_invoice(sales_env& env, const std::string& id);

books::outcome<credit_room> credit_room_of(sales_env& env, const std::string& id);
books::outcome<issue_result> create_credit_note(sales_env& env, const std::string& original_id,
                                                const credit_note_command& cmd);
// A credit note without its original gets one (an issued standard invoice of the same customer).
books::outcome<db::invoice_record> link_original(sales_env& env, const std::string& id,
                                                 const link_original_command& cmd);
// Sent to JoFotara and recorded (and posted, unless told not to) only once accepted.
books::outcome<issue_result> outside_credit_note(sales_env& env, const outside_credit_note_command& cmd);

books::outcome<db::invoice_record> draft_from_lines(sales_env& env, const draft_from_lines_command& cmd);

books::outcome<db::invoice_record> load_invoice(sales_env& env, const std::string& id);
// The record with what its answer shows beside it.
books::outcome<invoice_details> details_of(sales_env& env, db::invoice_record r, const invoice_includes& include);

// Money received against an invoice (a receipt): its paid amount grows.
books::outcome<void> refresh_paid(books::context& ctx, const std::string& invoice_id);

// The company as the lifecycle policy sees it on this request (read once).
books::outcome<company_facts> facts_of(sales_env& env);

// A document whose company lacks what every document needs (Arabic name and tax number).
std::optional<domain::refusal> company_incomplete(const domain::company_record& company);

}  // namespace qalamor::server::sales
