#pragma once
// What the invoice operations are asked to do, read from the requests by the routes. Each
// command keeps the field errors its reading found; the operation answers them at the point
// it checks the fields against the books, together with what those checks find, so one
// answer names every wrong field.
#include <optional>
#include <string>
#include <vector>

#include "db/invoices_repository.hpp"
#include "domain/command_fields.hpp"
#include "domain/field_error.hpp"
#include "sales/document_lines.hpp"

namespace qalamor::server::sales {

using domain::sent_field;

// The fields of an invoice or debit note. A create carries them all; a change only those its
// body sent. Lines are priced again whenever lines or the discount are sent.
struct invoice_fields {
  bool readable = true;           // false: the body was no object, and `errors` says so
  std::string type = "standard";  // creates only: standard, debit_note
  sent_field<std::optional<std::string>> customer_id;
  sent_field<std::string> payment_type;  // credit, cash, bank
  sent_field<std::optional<std::string>> cash_account_id;
  sent_field<std::string> locale;                     // local, export
  sent_field<std::optional<std::string>> issue_date;  // none: today
  sent_field<std::optional<std::string>> due_date, notes, warehouse_id;
  sent_field<std::optional<discount>> document_discount;
  sent_field<std::vector<sent_line>> lines;
  domain::field_errors errors;
};

// POST invoices: a draft, or issued at once.
struct create_invoice_command {
  std::optional<std::string> id;  // the client's id of the new document
  bool is_draft = true;
  domain::field_errors errors;  // of the id and is_draft, answered before anything is stored
  invoice_fields fields;
};

// The fields a credit note's draft takes: its lines follow its original.
struct credit_note_draft_fields {
  std::optional<std::string> issue_date;
  sent_field<std::optional<std::string>> notes;
  domain::field_errors errors;
};

// PATCH invoices/{id}: the same body read both ways; the stored document decides which counts.
struct change_invoice_command {
  invoice_fields fields;
  credit_note_draft_fields note_fields;
};

// A submission's request: the client's request id (one is made when absent), and after an
// unknown outcome the confirmed retry with its reason.
struct submit_request {
  std::optional<std::string> request_id;
  bool retry_unknown = false;
  std::string retry_reason;
};

struct cancel_command {
  std::string reason;
};

// POST invoices/{id}/credit-notes.
struct credit_note_command {
  std::optional<std::string> id;
  bool is_draft = false;
  std::optional<std::string> issue_date;  // none: today
  std::optional<std::string> notes;
  bool restock = false;
  std::vector<sent_line> lines;
  domain::field_errors errors;
  // The send of a note issued at once; a malformed request id is refused once the note is checked.
  submit_request submit;
  std::optional<domain::refusal> submit_refused;
};

// POST invoices/{id}/link-original.
struct link_original_command {
  std::string original_invoice_id;
};

// POST credit-notes/jofotara: a credit note of an invoice outside this system.
struct outside_credit_note_command {
  std::string request_id;  // names the credit note: a request seen again is answered as before
  std::string original_reference;
  std::optional<std::string> original_uuid;
  std::optional<std::int64_t> original_total;
  bool post_to_books = true;
  std::optional<std::string> no_post_reason;
  std::string kind = "invoice";  // invoice, pos
  std::optional<std::string> manual_reference;
  std::optional<std::string> issue_date;  // none: today
  std::optional<std::string> customer_id, customer_name, customer_tax_number;
  domain::field_errors errors;  // answered before anything is read
  // Answered once the request is known to be new.
  std::vector<sent_line> items;
  domain::field_errors item_errors;
};

// The field errors of the lines of an outside credit note, named as its body names them.
inline void name_as_items(domain::field_errors& errors) {
  for (auto& e : errors)
    if (e.path.rfind("lines", 0) == 0) e.path = "items" + e.path.substr(5);
}

// An invoice made from given lines (a converted quote): a draft under the client's id.
struct draft_from_lines_command {
  std::string id;
  std::string customer_id;
  std::vector<db::document_line_record> lines;
  std::optional<discount> document_discount;
  std::optional<std::string> notes;
  std::string quote_id;
};

}  // namespace qalamor::server::sales
