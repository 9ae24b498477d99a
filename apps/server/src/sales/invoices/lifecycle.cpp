/*
 * Decides what may be done with an invoice or credit note from its stored fields, the user's
 * rights and the company's facts. Small predicates turn the stored text into a stage and into
 * answers such as posted or accepted. refusal_of builds on them to say why an action is barred,
 * and operations call it before they act. allowed_actions runs it first and then offered, which
 * narrows the list to what suits the record's state. Nothing here reads or writes storage.
 */
#include "sales/invoices/lifecycle.hpp"

#include <algorithm>
#include <array>

#include "sales/invoices/common.hpp"

namespace qalamor::server::sales {
namespace {

using db::invoice_record;
using invoice_parts::rule;

// Both directions of the conversion read this table, so a new stage needs an entry here or it will
// be stored and read back as cancelled.
constexpr std::array<std::pair<invoice_status, std::string_view>, 4> stored_names{{
    {invoice_status::draft, "draft"},
    {invoice_status::issued, "issued"},
    {invoice_status::sent, "sent"},
    {invoice_status::cancelled, "cancelled"},
}};

const char* const accepted_text = "قبلتها الفوترة الإلكترونية؛ التصحيح يكون بإشعار دائن مرتبط بها.";

// Shown as accepted on screen: accepted, or sent by the earlier system and not answered yet.
bool shown_accepted(const invoice_record& r) { return einvoice_accepted(r) || r.jofotara_status == "submitted"; }

// A fixed set of ASCII characters, so the result does not depend on the locale and no byte of the
// Arabic text is taken for a space.
bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t skip_spaces(std::string_view s, std::size_t at) {
  while (at < s.size() && is_space(static_cast<unsigned char>(s[at]))) ++at;
  return at;
}

// True when something other than spaces follows the label; the reference itself is not examined. A
// label at the very end of the notes does not count, and the search moves on to the next one.
bool names_reference(std::string_view notes) {
  constexpr std::string_view label = "الفاتورة:";
  for (auto at = notes.find(label); at != std::string_view::npos; at = notes.find(label, at + 1)) {
    const auto next = skip_spaces(notes, at + label.size());
    if (next < notes.size()) return true;
  }
  return false;
}

bool names_uuid(std::string_view notes) {
  constexpr std::string_view label = "[UUID:";
  for (auto at = notes.find(label); at != std::string_view::npos; at = notes.find(label, at + 1)) {
    auto next = skip_spaces(notes, at + label.size());
    // 36 is the length of a UUID in text, 32 hex digits and 4 hyphens. Without this check substr
    // could return a shorter piece that still passes the character test.
    if (next + 36 > notes.size()) continue;
    const auto id = notes.substr(next, 36);
    // Checks the characters but not where the hyphens stand. The cast matters because
    // std::isxdigit is undefined for negative values, which bytes of Arabic text can be.
    if (!std::all_of(id.begin(), id.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == '-'; }))
      continue;
    next = skip_spaces(notes, next + 36);
    if (next < notes.size() && notes[next] == ']') return true;
  }
  return false;
}

// Is the action shown for the record in its state, once nothing refuses it?
bool offered(invoice_action a, const invoice_record& r, const actor& who, const company_facts& company) {
  // Reached only after refusal_of has passed the action, so permissions and state limits tested
  // there are mostly not repeated. Cases that return true rely on it entirely.
  const auto status = status_of(r);
  const bool draft = status == invoice_status::draft;
  switch (a) {
    case invoice_action::edit: return true;
    case invoice_action::issue: return draft && !einvoice_unknown(r);
    case invoice_action::resend_einvoice:
      // A send with no answer is not offered again, since the document may have arrived. One
      // marked submitted is left out too, although refusal_of would let it through.
      return company.einvoicing_linked && posted(r) && !shown_accepted(r) && !einvoice_unknown(r);
    // Compares the displayed status, not the stored one, so an issued invoice shown under another
    // name is not offered this.
    case invoice_action::mark_sent: return db::display_status(r, company.today) == "issued";
    // An unnumbered draft is left to delete_draft; a numbered one can only be cancelled.
    case invoice_action::cancel: return status != invoice_status::cancelled && (!draft || numbered(r));
    // Once notes cover the whole total there is nothing left to offer. With a total of 1000 and
    // 1000 credited the action disappears.
    case invoice_action::credit: return r.credited < r.total;
    case invoice_action::record_payment:
      return posted(r) && !is_credit_note(r) && db::remaining_of(r) > 0 && who.can("payments.view");
    case invoice_action::delete_draft: return true;
    case invoice_action::link_original: {
      static constexpr std::array<std::string_view, 3> linkers{"owner", "admin", "super_admin"};
      // Narrower than refusal_of, which lets a note that already has an original be linked to
      // another. The offer is only for posted notes with no link, either stored or written in the
      // notes.
      return company.jordanian && is_credit_note(r) && posted(r) && !r.original_invoice_id && !shown_accepted(r) &&
             !linked_by_notes(r.notes) && std::find(linkers.begin(), linkers.end(), who.rights.role) != linkers.end();
    }
  }
  return false;
}

}  // namespace

invoice_status status_of(const invoice_record& r) {
  for (const auto& [s, name] : stored_names)
    if (r.status == name) return s;
  // Unknown text falls to the stage with the fewest actions instead of being taken for a live
  // document.
  return invoice_status::cancelled;
}

void set_status(invoice_record& r, invoice_status s) { r.status = std::string(status_name(s)); }

std::string_view status_name(invoice_status s) {
  for (const auto& [known, name] : stored_names)
    if (known == s) return name;
  return "cancelled";
}

bool is_credit_note(const invoice_record& r) { return r.type == "credit_note"; }

bool posted(const invoice_record& r) {
  const auto s = status_of(r);
  return s == invoice_status::issued || s == invoice_status::sent;
}

// Looks at the number and reference only, not the stage, so callers combine it with a draft test.
// A rejected record counts when its reference is a real one; a reference such as DRAFT-7 does not.
bool numbered(const invoice_record& r) {
  if (r.number) return true;
  return r.jofotara_status == "rejected" && r.reference && !r.reference->starts_with("DRAFT-");
}

bool einvoice_accepted(const invoice_record& r) { return r.jofotara_status == "approved"; }

bool einvoice_unknown(const invoice_record& r) { return r.jofotara_unknown_at.has_value() && !einvoice_accepted(r); }

// A posted cash sale of 500 settles 500. The same sale on credit, a draft or a credit note settles
// 0.
std::int64_t settled_at_sale(const invoice_record& r) {
  return posted(r) && r.payment_type != "credit" && !is_credit_note(r) ? r.total : 0;
}

// For that cash sale, paid 500 less 500 settled leaves 0 from receipts; a credit sale with 200
// paid leaves 200. A paid figure below the settled amount also gives 0.
std::int64_t received_by_receipts(const invoice_record& r) {
  return std::max<std::int64_t>(r.paid - settled_at_sale(r), 0);
}

bool linked_by_notes(const std::optional<std::string>& notes) {
  return notes && names_reference(*notes) && names_uuid(*notes);
}

std::string_view action_name(invoice_action a) {
  switch (a) {
    case invoice_action::edit: return "edit";
    case invoice_action::issue: return "issue";
    case invoice_action::resend_einvoice: return "resend_einvoice";
    case invoice_action::mark_sent: return "mark_sent";
    case invoice_action::cancel: return "cancel";
    case invoice_action::credit: return "credit";
    case invoice_action::record_payment: return "record_payment";
    case invoice_action::delete_draft: return "delete";
    case invoice_action::link_original: return "link_original";
  }
  return "";
}

// Rights are tested before state, so a user without them is told that first. The order of the
// remaining tests decides which reason is shown when several apply.
std::optional<domain::refusal> refusal_of(invoice_action a, const invoice_record& r, const actor& who,
                                          const company_facts& company) {
  const auto status = status_of(r);
  const bool cancelled = status == invoice_status::cancelled;
  switch (a) {
    case invoice_action::edit:
      if (!who.can("invoices.create")) return domain::forbidden();
      if (cancelled) return rule("INVOICE_CANCELLED", "ملغاة أو عليها إشعار دائن.");
      // A draft is not in the books yet, so the stricter right and the tests below apply to posted
      // documents only.
      if (status == invoice_status::draft) return std::nullopt;
      // In the books: its entry is reversed and posted again with the new figures.
      if (!who.can("invoices.edit")) return domain::forbidden("التعديل لمالك الحساب أو مديره فقط.");
      if (einvoice_accepted(r)) return rule("INVOICE_ACCEPTED", accepted_text);
      if (is_credit_note(r)) return rule("CREDIT_NOTE_POSTED", "الإشعار الدائن الصادر لا يُعدَّل — ألغه وأصدر غيره.");
      if (r.credited > 0) return rule("INVOICE_CREDITED", "ملغاة أو عليها إشعار دائن.");
      return std::nullopt;
    case invoice_action::issue:
      if (!who.can("invoices.create")) return domain::forbidden();
      if (cancelled) return rule("INVOICE_CANCELLED", "المستند ملغى ولا يُصدر.");
      return std::nullopt;
    case invoice_action::resend_einvoice:
      if (!who.can("invoices.create")) return domain::forbidden();
      if (!company.einvoicing_linked)
        return rule("JOFOTARA_NOT_LINKED", "شركتك غير مربوطة بنظام الفوترة الوطني — لا يُرسل شيء.");
      if (cancelled) return rule("INVOICE_CANCELLED", "المستند ملغى ولا يُرسل.");
      return std::nullopt;
    case invoice_action::mark_sent:
      if (!who.can("invoices.create")) return domain::forbidden();
      if (!posted(r)) return rule("NOT_ISSUED", "أصدر الفاتورة أولاً.");
      return std::nullopt;
    case invoice_action::cancel:
      if (!who.can("invoices.create")) return domain::forbidden();
      if (cancelled) return std::nullopt;  // a repeat answers the cancelled record
      if (status == invoice_status::draft) {
        // Cancelling a draft that holds a number needs the right to delete, beyond the right to
        // create.
        if (numbered(r) && !who.can("invoices.delete")) return domain::forbidden();
        return std::nullopt;
      }
      if (!who.can("invoices.edit")) return domain::forbidden("الإلغاء لمالك الحساب أو مديره فقط.");
      if (einvoice_accepted(r)) return rule("INVOICE_ACCEPTED", accepted_text);
      if (r.credited > 0) return rule("INVOICE_CREDITED", "على الفاتورة إشعار دائن — لا تُلغى.");
      // Only money from receipts blocks cancelling. A cash sale paid in full at the counter has
      // none and passes, while a credit sale with one receipt of 200 is refused until that receipt
      // is cancelled.
      if (received_by_receipts(r) > 0)
        return rule("INVOICE_HAS_RECEIPTS", "على الفاتورة سندات قبض — ألغِ السندات أولاً ثم ألغِ الفاتورة.");
      return std::nullopt;
    case invoice_action::credit:
      if (!who.can("invoices.create")) return domain::forbidden();
      if (is_credit_note(r)) return rule("ON_CREDIT_NOTE", "لا يُصدر إشعار دائن على إشعار دائن");
      if (!posted(r)) return rule("ORIGINAL_NOT_POSTED", "الإشعار الدائن يُصدر على فاتورة صادرة فقط");
      return std::nullopt;
    case invoice_action::record_payment:
      return std::nullopt;  // the receipt's own checks decide; the offer follows the figures
    case invoice_action::delete_draft:
      if (!who.can("invoices.delete")) return domain::forbidden();
      // Deleting a numbered document would leave a gap in the sequence, so just unnumbered drafts
      // pass.
      if (status != invoice_status::draft || numbered(r))
        return rule("NOT_A_DRAFT", "تُحذف المسودات غير المرقّمة فقط — المستند المرقّم يُلغى ولا يُحذف.");
      if (r.paid > 0) return rule("INVOICE_HAS_RECEIPTS", "على المسودة مبالغ مقبوضة — لا تُحذف.");
      return std::nullopt;
    case invoice_action::link_original:
      if (!who.can("invoices.edit")) return domain::forbidden();
      if (!is_credit_note(r)) return rule("NOT_A_CREDIT_NOTE", "يُربط الإشعار الدائن فقط بفاتورة أصلية.");
      if (cancelled) return rule("INVOICE_CANCELLED", "الإشعار ملغى.");
      if (einvoice_accepted(r)) return rule("INVOICE_ACCEPTED", "قبلت الفوترة الوطنية الإشعار — لا يُعاد ربطه.");
      return std::nullopt;
  }
  return std::nullopt;
}

// The result follows the order of this list. A new action has to be added here as well as to the
// switches, or it will not be offered.
std::vector<invoice_action> allowed_actions(const invoice_record& r, const actor& who, const company_facts& company) {
  static constexpr std::array all{
      invoice_action::edit,           invoice_action::issue,        invoice_action::resend_einvoice,
      invoice_action::mark_sent,      invoice_action::cancel,       invoice_action::credit,
      invoice_action::record_payment, invoice_action::delete_draft, invoice_action::link_original};
  std::vector<invoice_action> out;
  for (const auto a : all)
    if (!refusal_of(a, r, who, company) && offered(a, r, who, company)) out.push_back(a);
  return out;
}

bool allows(const std::vector<invoice_action>& actions, invoice_action a) {
  return std::find(actions.begin(), actions.end(), a) != actions.end();
}

}  // namespace qalamor::server::sales
