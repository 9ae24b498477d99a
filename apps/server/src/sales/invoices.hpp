#pragma once
// The sales documents engine: invoices, debit notes and credit notes from draft to issued,
// sent, paid, credited or cancelled. Every change of the books goes through the posting
// seam (books::post, books::move_stock, reverse_source) on the request's transaction.
//
// Issuing numbers the document once. For a company linked to JoFotara the document is sent
// as part of issuing and posted only when JoFotara accepts; any other answer leaves it a
// numbered draft (same number, no journal entry, no stock movement, no balance effect) with
// the outcome recorded, to be corrected and resent under the same number. Each send carries
// a request id; a request id seen again is answered with what it got and never sent twice.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "books/context.hpp"
#include "common/json.hpp"
#include "common/secret_box.hpp"
#include "db/invoices_repository.hpp"
#include "domain/company.hpp"
#include "domain/permissions.hpp"
#include "sales/jofotara_stand_in.hpp"

namespace qalamor::server::sales {

struct actor {
  std::string user_id, label;
  domain::member_rights rights;
  bool can(std::string_view key) const { return domain::can(rights, key); }
};

// What every operation works with: the books of the request, the company, who acts, and the
// e-invoicing pieces.
struct sales_env {
  books::context& ctx;
  const domain::company_record& company;
  actor who;
  const crypto::secret_box& secrets;
  jofotara_stand_in& jofotara;
  std::string public_web_url;  // where a customer opens a shared document ("" when unset)
  bool confirm_negative = false;
};

// A submission's request: the client's request id (one is made when absent), and after an
// unknown outcome the confirmed retry with its reason.
struct submit_request {
  std::optional<std::string> request_id;
  bool retry_unknown = false;
  std::string retry_reason;
};
books::outcome<submit_request> read_submit_request(const json& body);

// POST invoices: a draft, or (is_draft false) issued at once.
books::outcome<db::invoice_record> create_invoice(sales_env& env, const json& body);
// PATCH invoices/{id}: a draft's fields; an issued invoice's entry and stock redone with the
// new figures (unless JoFotara accepted it, paid money would exceed it, or it was credited).
books::outcome<db::invoice_record> change_invoice(sales_env& env, const std::string& id, const json& body);
books::outcome<db::invoice_record> issue_invoice(sales_env& env, const std::string& id, const submit_request& req,
                                                 bool* replayed = nullptr);
// POST invoices/{id}/jofotara/resend: a posted or numbered document not accepted yet.
books::outcome<db::invoice_record> resend_invoice(sales_env& env, const std::string& id, const submit_request& req,
                                                  bool* replayed);
books::outcome<db::invoice_record> mark_sent(sales_env& env, const std::string& id);
books::outcome<db::invoice_record> cancel_invoice(sales_env& env, const std::string& id, const std::string& reason);
books::outcome<void> delete_invoice(sales_env& env, const std::string& id);

// GET invoices/{id}/credit-note-room.
books::outcome<json> credit_room(sales_env& env, const std::string& id);
// POST invoices/{id}/credit-notes.
books::outcome<db::invoice_record> create_credit_note(sales_env& env, const std::string& original_id,
                                                      const json& body);
// POST invoices/{id}/link-original: a credit note without its original gets one (an issued
// standard invoice of the same customer).
books::outcome<db::invoice_record> link_original(sales_env& env, const std::string& id, const std::string& original_id);
// POST credit-notes/jofotara: a credit note of an invoice outside this system, sent to
// JoFotara and recorded (and posted, unless told not to) only once accepted.
books::outcome<json> outside_credit_note(sales_env& env, const json& body);

// An invoice made from given lines (a converted quote): a draft under the client's id.
books::outcome<db::invoice_record> draft_from_lines(sales_env& env, const std::string& id, const std::string& customer_id,
                                                    std::vector<db::document_line_record> lines,
                                                    const std::optional<std::string>& discount_type,
                                                    const std::optional<std::int64_t>& discount_value,
                                                    const std::optional<std::string>& notes,
                                                    const std::string& quote_id);

books::outcome<db::invoice_record> load_invoice(sales_env& env, const std::string& id);

// Money received against an invoice (a receipt): its paid amount grows.
books::outcome<void> refresh_paid(books::context& ctx, const std::string& invoice_id);

// The record as answered; `include` names the extra blocks (related, events, journal,
// company, balance).
books::outcome<json> invoice_json(sales_env& env, const db::invoice_record& r, const std::set<std::string, std::less<>>& include);
// The short form of list rows.
json invoice_row_json(sales_env& env, const db::invoice_record& r);

// A document whose company lacks what every document needs (Arabic name and tax number).
std::optional<domain::refusal> company_incomplete(const domain::company_record& company);

}  // namespace qalamor::server::sales
