#pragma once
// The life of an invoice, debit note or credit note: its stage as one enum, and the one policy
// of what may be done with it now. The operations refuse what the policy refuses, and every
// answered record carries the actions the policy allows, so a screen offers nothing the
// server would turn down.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/invoices_repository.hpp"
#include "domain/refusal.hpp"
#include "sales/sales_env.hpp"

namespace qalamor::server::sales {

// The stored stage. Paid, overdue and credited are figures on top of it (db::display_status).
enum class invoice_status { draft, issued, sent, cancelled };

// The stored text converts here and nowhere else; a text this system never writes reads as
// cancelled, with which nothing is done.
invoice_status status_of(const db::invoice_record& r);
void set_status(db::invoice_record& r, invoice_status s);
std::string_view status_name(invoice_status s);

bool is_credit_note(const db::invoice_record& r);
// In the books: issued or marked sent.
bool posted(const db::invoice_record& r);
// A draft that keeps a number (or a reference JoFotara turned down) is corrected and issued
// again under it, never deleted.
bool numbered(const db::invoice_record& r);
// JoFotara accepted it: corrected only by a credit note.
bool einvoice_accepted(const db::invoice_record& r);
// The last send got no answer and it was not accepted since.
bool einvoice_unknown(const db::invoice_record& r);
// What the document settled when it was posted (a cash or bank sale), so that the rest of its
// paid amount came from receipts.
std::int64_t settled_at_sale(const db::invoice_record& r);
std::int64_t received_by_receipts(const db::invoice_record& r);
// A credit note whose notes name its original ("الفاتورة: <ref>" and "[UUID: <uuid>]").
bool linked_by_notes(const std::optional<std::string>& notes);

enum class invoice_action {
  edit,
  issue,
  resend_einvoice,
  mark_sent,
  cancel,
  credit,
  record_payment,
  delete_draft,
  link_original
};

// As answered in `actions`.
std::string_view action_name(invoice_action a);

// Why the action may not be done with the record now; nothing when it may. Permissions the
// route already demands are checked here too, so that `actions` leaves them out. An action
// the operation answers as a repeat (issuing an issued invoice) is not refused.
std::optional<domain::refusal> refusal_of(invoice_action a, const db::invoice_record& r, const actor& who,
                                          const company_facts& company);

// The actions offered for the record now: those not refused that the screens show in its
// state (an unnumbered draft is deleted rather than cancelled, a paid invoice has no payment
// to record, ...).
std::vector<invoice_action> allowed_actions(const db::invoice_record& r, const actor& who,
                                            const company_facts& company);
bool allows(const std::vector<invoice_action>& actions, invoice_action a);

}  // namespace qalamor::server::sales
