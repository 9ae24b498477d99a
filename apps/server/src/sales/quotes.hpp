#pragma once
// Quotes: numbered when saved, never in the books, moved through their lifecycle
// (sales/quote_lifecycle.hpp) and converted once into a draft invoice under the client's
// invoice id. The operations take commands read by the routes and answer records.
#include <optional>
#include <string>
#include <vector>

#include "books/context.hpp"
#include "db/parties_repository.hpp"
#include "db/quotes_repository.hpp"
#include "domain/command_fields.hpp"
#include "sales/document_lines.hpp"
#include "sales/invoices.hpp"
#include "sales/quote_lifecycle.hpp"

namespace qalamor::server::sales {

// The fields of a quote. A create carries them all; a change only those its body sent. The
// field errors of the reading come along: the operation answers them together with what the
// checks against the books find, in the order the form shows the fields.
struct quote_fields {
  bool readable = true;  // false: the body was no object, and `errors` says so
  domain::sent_field<std::optional<std::string>> customer_id;
  domain::sent_field<std::optional<std::string>> issue_date;   // none: today
  domain::sent_field<std::optional<std::string>> expiry_date;  // none: 30 days after the issue date
  domain::sent_field<std::optional<std::string>> notes, terms_conditions;
  domain::sent_field<std::optional<discount>> document_discount;
  domain::sent_field<std::vector<sent_line>> lines;  // lines or the discount sent: priced again
  domain::field_errors errors;                       // of the fields up to the terms
  domain::field_errors line_errors;                  // of the discount and the lines
};

// POST quotes.
struct create_quote_command {
  std::optional<std::string> id;  // the client's id of the new quote
  domain::field_errors errors;    // of the id, answered before anything is looked up
  quote_fields fields;
};

// POST quotes/{id}/convert.
struct convert_quote_command {
  std::string invoice_id;  // the client's id of the draft invoice
};

// A quote with what its answer shows beside it.
struct quote_details {
  db::quote_record record;
  std::optional<db::customer_record> customer;     // the stored customer, when it still exists
  std::optional<std::string> converted_reference;  // of the invoice it became, once numbered
};

// What a conversion made (or made before, when sent again with the same invoice id).
struct quote_conversion {
  std::string quote_id;
  std::string invoice_id;
  std::optional<std::string> invoice_reference;
  bool replayed = false;
};

books::outcome<db::quote_record> create_quote(sales_env& env, const create_quote_command& cmd);
books::outcome<db::quote_record> change_quote(sales_env& env, const std::string& id, const quote_fields& cmd);
// POST quotes/{id}/status: one step of the lifecycle; the status it has already is answered
// as it is.
books::outcome<db::quote_record> set_quote_status(sales_env& env, const std::string& id, quote_status target);
// An accepted quote becomes a draft invoice with its lines, prices and tax.
books::outcome<quote_conversion> convert_quote(sales_env& env, const std::string& id, const convert_quote_command& cmd);
books::outcome<void> delete_quote(sales_env& env, const std::string& id);
books::outcome<db::quote_record> load_quote(sales_env& env, const std::string& id);
books::outcome<quote_details> quote_details_of(sales_env& env, db::quote_record q);

}  // namespace qalamor::server::sales
