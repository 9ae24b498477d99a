// The invoice lifecycle policy: the actions a record offers for its state, its figures, the
// company and who asks, and the refusal the operations answer for what it does not allow.
#include <gtest/gtest.h>

#include <functional>

#include "sales/invoices/lifecycle.hpp"

namespace qalamor::server::sales {
namespace {

using db::invoice_record;

// An issued credit invoice of 100 JOD, due after today, nothing paid or credited.
invoice_record issued() {
  invoice_record r;
  r.id = "inv";
  r.status = "issued";
  r.number = 1;
  r.reference = "INV-2026-0001";
  r.issue_date = "2026-09-01";
  // Later than the day both tests pass as today, so the base record is not overdue; a row that
  // wants an overdue invoice has to move this date back.
  r.due_date = "2026-12-01";
  r.customer_id = "c";
  r.payment_type = "credit";
  // Amounts are whole thousandths of a dinar: 100'000 is 100 JOD, and the 40'000 paid in later
  // rows is 40 JOD.
  r.total = 100'000;
  return r;
}

// Starts from issued() so that only the state differs. Number and reference are both cleared
// because a draft that holds either one is offered cancel in place of delete.
invoice_record draft() {
  invoice_record r = issued();
  r.status = "draft";
  r.number.reset();
  r.reference.reset();
  return r;
}

actor as(const std::string& role) { return actor{"u", role, {role, std::nullopt}}; }

// Joins the names with single spaces in the order received, so a comparison with the wanted text
// checks the order of the actions as well as their presence. An empty list gives "".
std::string names_of(const std::vector<invoice_action>& actions) {
  std::string out;
  for (const auto a : actions) out += (out.empty() ? "" : " ") + std::string(action_name(a));
  return out;
}

TEST(invoice_lifecycle, offers_the_actions_of_each_state_figures_and_role) {
  // The three values are whether the company is linked to e-invoicing, whether it is in Jordan,
  // and today's date. The date is fixed so that the overdue rows do not depend on the clock.
  const company_facts plain{false, true, "2026-09-20"};
  const company_facts linked{true, true, "2026-09-20"};
  struct row {
    const char* name;
    // Gets a default-constructed record, so it has to assign issued() or draft() before it changes
    // single fields.
    std::function<void(invoice_record&)> make;
    std::string role;
    company_facts company;
    std::string want;
  };
  // Runs the extra change after the record is reset to a draft; the other way round the reset
  // would wipe it. nullptr becomes an empty std::function, which the check skips. The inner lambda
  // copies the change because it outlives this call.
  const auto from_draft = [](std::function<void(invoice_record&)> more) {
    return [more](invoice_record& r) {
      r = draft();
      if (more) more(r);
    };
  };
  // With a number the owner's delete turns into cancel. The sales role has neither, so its actions
  // stay the same as for an unnumbered draft.
  const auto numbered_draft = [](invoice_record& r) {
    r.number = 1;
    r.reference = "INV-2026-0001";
  };
  const auto rejected = [](invoice_record& r) {
    r.number = 1;
    r.reference = "INV-2026-0001";
    r.jofotara_status = "rejected";
    r.jofotara_error = "الرقم الضريبي للمشتري غير صحيح";
  };
  // No status is set here, only the time that marks a missing answer. That alone withdraws issue,
  // while a rejected draft may still be issued again.
  const auto unknown = [](invoice_record& r) {
    r.number = 1;
    r.reference = "INV-2026-0001";
    r.jofotara_unknown_at = 1;
  };
  const row rows[] = {
      {"draft", from_draft(nullptr), "owner", plain, "edit issue delete"},
      {"draft, cashier", from_draft(nullptr), "cashier", plain, ""},
      {"draft, sales", from_draft(nullptr), "sales", plain, "edit issue"},
      {"numbered draft", from_draft(numbered_draft), "owner", plain, "edit issue cancel"},
      {"numbered draft, sales", from_draft(numbered_draft), "sales", plain, "edit issue"},
      {"rejected by e-invoicing", from_draft(rejected), "owner", linked, "edit issue cancel"},
      {"rejected with a typed reference only", from_draft([](invoice_record& r) {
         // No number is set: the reference by itself is enough to replace delete with cancel.
         r.reference = "CN-OUT-7";
         r.jofotara_status = "rejected";
       }),
       "owner", linked, "edit issue cancel"},
      {"no answer from e-invoicing", from_draft(unknown), "owner", linked, "edit cancel"},
      {"issued", [](invoice_record& r) { r = issued(); }, "owner", plain,
       "edit mark_sent cancel credit record_payment"},
      {"issued, linked", [](invoice_record& r) { r = issued(); }, "owner", linked,
       "edit resend_einvoice mark_sent cancel credit record_payment"},
      {"issued, cashier", [](invoice_record& r) { r = issued(); }, "cashier", plain, ""},
      {"issued, sales", [](invoice_record& r) { r = issued(); }, "sales", plain, "mark_sent credit record_payment"},
      {"issued, viewer", [](invoice_record& r) { r = issued(); }, "viewer", plain, "record_payment"},
      {"sent",
       [](invoice_record& r) {
         r = issued();
         r.status = "sent";
       },
       "owner", plain, "edit cancel credit record_payment"},
      {"overdue",
       [](invoice_record& r) {
         // Ten days before the company's today. The stored status is still issued, yet mark_sent
         // is no longer offered, so overdue is worked out from the date.
         r = issued();
         r.due_date = "2026-09-10";
       },
       "owner", plain, "edit cancel credit record_payment"},
      {"part paid by a receipt",
       [](invoice_record& r) {
         // 60'000 is still open, so record_payment stays, while the receipt rules out cancel.
         r = issued();
         r.paid = 40'000;
       },
       "owner", plain, "edit credit record_payment"},
      {"paid by receipts",
       [](invoice_record& r) {
         r = issued();
         r.paid = 100'000;
       },
       "owner", plain, "edit credit"},
      {"a cash sale, settled when issued",
       [](invoice_record& r) {
         // A cash sale is paid by its own issue, so a paid amount equal to the total does not
         // count as a receipt and cancel stays. The credit invoice paid in full above loses it.
         r = issued();
         r.payment_type = "cash";
         r.cash_account_id = "box";
         r.paid = 100'000;
       },
       "owner", plain, "edit cancel credit"},
      {"a cash sale with a receipt besides",
       [](invoice_record& r) {
         // One thousandth above the total is the smallest amount that proves a receipt beyond the
         // sale's own settlement, and it removes cancel.
         r = issued();
         r.payment_type = "cash";
         r.cash_account_id = "box";
         r.paid = 100'001;
       },
       "owner", plain, "edit credit"},
      {"credited in part",
       [](invoice_record& r) {
         // Any credit rules out edit and cancel. The 70'000 left can still be credited or paid.
         r = issued();
         r.credited = 30'000;
       },
       "owner", plain, "mark_sent credit record_payment"},
      {"credited in full",
       [](invoice_record& r) {
         r = issued();
         r.credited = 100'000;
       },
       "owner", plain, ""},
      {"accepted by e-invoicing",
       [](invoice_record& r) {
         // The company is linked, yet resend_einvoice is not offered, since the invoice has
         // already been accepted; edit and cancel go as well.
         r = issued();
         r.jofotara_status = "approved";
       },
       "owner", linked, "mark_sent credit record_payment"},
      {"cancelled",
       [](invoice_record& r) {
         r = issued();
         r.status = "cancelled";
       },
       "owner", linked, ""},
      {"unlinked credit note",
       [](invoice_record& r) {
         r = issued();
         r.type = "credit_note";
       },
       "owner", plain, "mark_sent cancel link_original"},
      {"unlinked credit note, accountant",
       [](invoice_record& r) {
         r = issued();
         r.type = "credit_note";
       },
       "accountant", plain, "mark_sent"},
      {"unlinked credit note outside Jordan",
       [](invoice_record& r) {
         // Only the second company fact differs from the owner's row above, and only link_original
         // disappears.
         r = issued();
         r.type = "credit_note";
       },
       "owner", company_facts{false, false, "2026-09-20"}, "mark_sent cancel"},
      {"credit note linked by its notes",
       [](invoice_record& r) {
         // The original's reference and UUID in the notes count as a link although
         // original_invoice_id is unset, so link_original is not offered.
         r = issued();
         r.type = "credit_note";
         r.notes = "مرتجع — الفاتورة: INV-2025-0042 [UUID: 3f2504e0-4f89-11d3-9a0c-0305e82c3301 ]";
       },
       "owner", plain, "mark_sent cancel"},
      {"credit note of an original",
       [](invoice_record& r) {
         r = issued();
         r.type = "credit_note";
         r.original_invoice_id = "orig";
       },
       "owner", plain, "mark_sent cancel"},
  };
  for (const auto& row : rows) {
    invoice_record r;
    row.make(r);
    EXPECT_EQ(names_of(allowed_actions(r, as(row.role), row.company)), row.want) << row.name;
  }
}

TEST(invoice_lifecycle, the_operations_refuse_what_is_not_offered_with_the_reason) {
  const company_facts plain{false, true, "2026-09-20"};
  struct row {
    const char* name;
    invoice_action action;
    invoice_record record;
    std::string role;
    std::string want;  // the refusal's reason (or code); "" when allowed
  };
  invoice_record paid = issued();
  paid.paid = 40'000;
  invoice_record credited = issued();
  // One thousandth is enough to count as credited, so the rows below test the boundary and not a
  // large credit.
  credited.credited = 1;
  invoice_record accepted = issued();
  accepted.jofotara_status = "approved";
  invoice_record cancelled = issued();
  cancelled.status = "cancelled";
  invoice_record numbered = draft();
  numbered.number = 3;
  invoice_record note = issued();
  note.type = "credit_note";
  // A refusal is not simply the absence of an offer. Cancelling again, issuing again and
  // cancelling an unnumbered draft all pass here, though allowed_actions lists none of them for
  // those records.
  const row rows[] = {
      {"cancel with receipts", invoice_action::cancel, paid, "owner", "INVOICE_HAS_RECEIPTS"},
      {"cancel a credited invoice", invoice_action::cancel, credited, "owner", "INVOICE_CREDITED"},
      {"cancel an accepted invoice", invoice_action::cancel, accepted, "owner", "INVOICE_ACCEPTED"},
      {"cancel without the right", invoice_action::cancel, issued(), "sales", "forbidden"},
      {"cancel a numbered draft without delete", invoice_action::cancel, numbered, "sales", "forbidden"},
      {"cancel an unnumbered draft", invoice_action::cancel, draft(), "sales", ""},
      {"cancel again", invoice_action::cancel, cancelled, "owner", ""},
      {"edit a cancelled invoice", invoice_action::edit, cancelled, "owner", "INVOICE_CANCELLED"},
      {"edit a posted credit note", invoice_action::edit, note, "owner", "CREDIT_NOTE_POSTED"},
      {"edit a credited invoice", invoice_action::edit, credited, "owner", "INVOICE_CREDITED"},
      {"edit an issued invoice with receipts", invoice_action::edit, paid, "owner", ""},
      {"delete a numbered draft", invoice_action::delete_draft, numbered, "owner", "NOT_A_DRAFT"},
      {"issue a cancelled invoice", invoice_action::issue, cancelled, "owner", "INVOICE_CANCELLED"},
      {"issue an issued invoice (a repeat)", invoice_action::issue, issued(), "owner", ""},
      {"resend unlinked", invoice_action::resend_einvoice, issued(), "owner", "JOFOTARA_NOT_LINKED"},
      {"mark a draft sent", invoice_action::mark_sent, draft(), "owner", "NOT_ISSUED"},
      {"credit a credit note", invoice_action::credit, note, "owner", "ON_CREDIT_NOTE"},
      {"credit a draft", invoice_action::credit, draft(), "owner", "ORIGINAL_NOT_POSTED"},
      {"link an invoice", invoice_action::link_original, issued(), "owner", "NOT_A_CREDIT_NOTE"},
  };
  for (const auto& row : rows) {
    const auto refused = refusal_of(row.action, row.record, as(row.role), plain);
    std::string got;
    // The specific reason wins over the general code; a refusal without one, such as "forbidden",
    // is compared by its code. No refusal leaves the text empty.
    if (refused) got = refused->extra.contains("reason") ? refused->extra["reason"].get<std::string>() : refused->code;
    EXPECT_EQ(got, row.want) << row.name;
  }
}

TEST(invoice_lifecycle, stored_status_texts_convert_both_ways) {
  for (const auto s :
       {invoice_status::draft, invoice_status::issued, invoice_status::sent, invoice_status::cancelled}) {
    // A fresh record each time, so the text read back can only come from set_status.
    invoice_record r;
    set_status(r, s);
    EXPECT_EQ(status_of(r), s);
    EXPECT_EQ(r.status, status_name(s));
  }
  invoice_record odd;
  // A text outside the known four reads as cancelled, the state that offers nothing, so an
  // unexpected stored value opens no action even to the owner of a linked company.
  odd.status = "archived";
  EXPECT_EQ(status_of(odd), invoice_status::cancelled);
  EXPECT_TRUE(allowed_actions(odd, as("owner"), {true, true, "2026-09-20"}).empty());
}

}  // namespace
}  // namespace qalamor::server::sales
