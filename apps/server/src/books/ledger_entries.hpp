#pragma once
// What people do to entries by hand, through the ledger: a manual entry edited (its lines
// rewritten and the change kept as a revision), opening balances entered and cancelled, and a
// customer's or supplier's opening balance. Routes read the request into these commands; every
// write of entry lines happens here or in post()/reverse().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "books/context.hpp"
#include "books/ledger.hpp"
#include "db/journal_repository.hpp"

namespace qalamor::server::books {

// A posted manual entry that reverses nothing: the only kind a person edits.
bool editable(const db::journal_entry_record& e);

// The entry a person may edit: a posted manual entry that reverses nothing. Not found, or the
// refusal that it may not be edited.
outcome<db::journal_entry_record> entry_for_edit(context& ctx, const std::string& entry_id);

struct entry_edit {
  std::string entry_date;
  std::string description;
  std::string reason;
  std::string expected_updated_at;  // the entry's `updated_at` as the editor loaded it
  std::vector<posting_line> lines;
};

struct edited_entry {
  std::int64_t entry_number = 0;
  std::int64_t revision_no = 0;
  std::int64_t updated_at = 0;
};

// Refused when someone else saved the entry since it was loaded, when either date is in a
// closed period, when the lines fail their checks, or when nothing changed.
outcome<edited_entry> edit_entry(context& ctx, const db::journal_entry_record& before, const entry_edit& edit);

struct opening_balance_entry {
  std::optional<std::string> id;  // the client's id of the entry
  std::string account_code;
  std::int64_t amount = 0;  // fils, above zero
  std::string side;         // debit or credit
  std::string entry_date;
  std::optional<std::string> description;
};

struct opening_balance_posted {
  posted_entry entry;
  std::string reference;
};

// An account's opening balance against 3200; customers' and suppliers' go through
// post_party_opening instead (their accounts are refused here with the page to use).
outcome<opening_balance_posted> add_opening_balance(context& ctx, const opening_balance_entry& e);

struct opening_balance_cancelled {
  std::string entry_id;
  std::int64_t entry_number = 0;
  bool already_saved = false;  // cancelled before: the earlier reversal is answered
};

// `entry` is an opening-balance entry; the reversal is dated on its day unless that day is
// closed, then today.
outcome<opening_balance_cancelled> cancel_opening_balance(context& ctx, const db::journal_entry_record& entry,
                                                          const std::string& reason);

struct party_opening {
  std::string source_type;  // customer_opening or supplier_opening
  std::string source_id;
  bool customer = true;
  std::string party_id;
  std::int64_t amount = 0;  // fils; positive: the party owes us (customer) or we owe it (supplier)
  std::string entry_date;
  std::string description;
};

// The receivable or payable line against 3200.
outcome<posted_entry> post_party_opening(context& ctx, const party_opening& p);

}  // namespace qalamor::server::books
