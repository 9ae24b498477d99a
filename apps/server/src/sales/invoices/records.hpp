#pragma once
// What the invoice operations answer: stored records and what was read beside them, never
// an answer's text. The routes write the JSON.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/invoices_repository.hpp"
#include "db/journal_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/receipts_repository.hpp"
#include "domain/refusal.hpp"

namespace qalamor::server::sales {

// An issue or a send to JoFotara. When JoFotara turns the send down the document keeps its
// number and the record of the attempt: the operation's writes stand and `attempt_refused`
// is the answer.
struct issue_result {
  db::invoice_record record;
  std::optional<domain::refusal> attempt_refused;
  bool replayed = false;  // nothing was done: the request or the state had it done already
};

// The extra blocks a detail answer asks for (?include=related,events,journal,company,balance).
struct invoice_includes {
  bool related = false, events = false, journal = false, company = false, balance = false;
};

struct invoice_journal_entry {
  db::journal_entry_record entry;
  std::vector<db::journal_line_record> lines;
};

struct invoice_details {
  db::invoice_record record;
  std::optional<db::customer_record> customer;  // the stored customer, when it still exists
  invoice_includes include;
  // related
  std::vector<db::receipt_record> receipts;
  std::vector<db::invoice_record> credit_notes;
  std::optional<db::invoice_record> original;
  std::vector<db::invoice_event> events;
  // The document's entries and the reversals of its edits and cancellation.
  std::vector<invoice_journal_entry> journal;
};

// GET invoices/{id}/credit-note-room.
struct credit_room_line {
  db::document_line_record line;
  db::credited_line credited;
};
struct credit_room {
  db::invoice_record invoice;
  std::int64_t left = 0;                           // what credit notes may still take
  std::map<std::string, std::int64_t> returnable;  // per product, may be below zero
  std::vector<credit_room_line> lines;
};

}  // namespace qalamor::server::sales
