/*
 * Decides what may be done with a quote from its stored status, its expiry date, the given day and
 * the actor's permissions. The stored text becomes a status first, expiry is laid over it, and
 * refusal_of judges the result; allowed_actions puts every action to that same function, so what
 * is offered and what is refused agree. Nothing is written to the database: set_status changes the
 * record in memory and its caller must save it.
 */
#include "sales/quote_lifecycle.hpp"

#include <array>
#include <utility>

namespace qalamor::server::sales {
namespace {

// Read in both directions, so each text must stay unique. set_status stores these texts: renaming
// one would make quotes already stored under the old text read as converted.
constexpr std::array<std::pair<quote_status, std::string_view>, 6> names{{
    {quote_status::draft, "draft"},
    {quote_status::sent, "sent"},
    {quote_status::accepted, "accepted"},
    {quote_status::rejected, "rejected"},
    {quote_status::expired, "expired"},
    {quote_status::converted, "converted"},
}};

// In the order the screen shows them.
constexpr std::array<std::pair<quote_action, std::string_view>, 7> action_names{{
    {quote_action::edit, "edit"},
    {quote_action::send, "send"},
    {quote_action::accept, "accept"},
    {quote_action::reject, "reject"},
    {quote_action::reopen, "reopen"},
    {quote_action::convert, "convert"},
    {quote_action::delete_quote, "delete"},
}};

domain::refusal rule(std::string reason, std::string text) {
  return domain::business_rule(std::move(reason), std::move(text));
}

domain::refusal no_step() { return rule("QUOTE_TRANSITION", "لا ينتقل العرض من هذه الحالة إلى الحالة المطلوبة."); }

}  // namespace

// A stored "expired" also reads as converted, since expiry is worked out from the date and is not
// a stored state.
quote_status stored_status(const db::quote_record& q) {
  const auto named = quote_status_named(q.status);
  return named && *named != quote_status::expired ? *named : quote_status::converted;
}

// Both dates are yyyy-mm-dd, so comparing the text compares the days. A sent quote expiring
// 2025-03-10 still shows as sent on that day and as expired from 2025-03-11. Drafts and accepted
// quotes keep their status whatever the date.
quote_status shown_status(const db::quote_record& q, std::string_view today) {
  const auto s = stored_status(q);
  if (s == quote_status::sent && q.expiry_date && *q.expiry_date < today) return quote_status::expired;
  return s;
}

void set_status(db::quote_record& q, quote_status s) { q.status = std::string(status_name(s)); }

std::string_view status_name(quote_status s) {
  for (const auto& [status, name] : names)
    if (status == s) return name;
  return "";
}

std::optional<quote_status> quote_status_named(std::string_view name) {
  for (const auto& [status, n] : names)
    if (n == name) return status;
  return std::nullopt;
}

std::string_view action_name(quote_action a) {
  for (const auto& [action, name] : action_names)
    if (action == a) return name;
  return "";
}

// Expired has no step either: it comes about by the date alone.
std::optional<quote_action> step_to(quote_status target) {
  switch (target) {
    case quote_status::sent: return quote_action::send;
    case quote_status::accepted: return quote_action::accept;
    case quote_status::rejected: return quote_action::reject;
    case quote_status::draft: return quote_action::reopen;
    default: return std::nullopt;
  }
}

std::optional<domain::refusal> refusal_of(quote_action a, const db::quote_record& q, const actor& who,
                                          std::string_view today) {
  const auto shown = shown_status(q, today);
  switch (a) {
    case quote_action::edit:
      if (!who.can("quotes.create")) return domain::forbidden();
      if (shown == quote_status::converted) return rule("QUOTE_CONVERTED", "العرض محوّل إلى فاتورة");
      return std::nullopt;
    case quote_action::send:
    case quote_action::accept:
    case quote_action::reject:
    case quote_action::reopen: {
      if (!who.can("quotes.create")) return domain::forbidden();
      // Judged on the shown status, so a sent quote past its date can be rejected but no longer
      // accepted; it must be rejected before it can be reopened.
      const bool allowed =
          (a == quote_action::send && shown == quote_status::draft) ||
          (a == quote_action::accept && shown == quote_status::sent) ||
          (a == quote_action::reject && (shown == quote_status::sent || shown == quote_status::expired)) ||
          (a == quote_action::reopen && shown == quote_status::rejected);
      if (!allowed) return no_step();
      return std::nullopt;
    }
    case quote_action::convert:
      // Converting also creates an invoice, hence the second permission.
      if (!who.can("quotes.create") || !who.can("invoices.create")) return domain::forbidden();
      if (shown == quote_status::converted) return rule("QUOTE_CONVERTED", "العرض محوّل إلى فاتورة من قبل.");
      if (shown != quote_status::accepted)
        return rule("QUOTE_NOT_ACCEPTED", "يُحوَّل العرض بعد أن يقبله العميل — علّمه مقبولاً أولاً.");
      return std::nullopt;
    case quote_action::delete_quote:
      if (!who.can("quotes.delete")) return domain::forbidden();
      if (stored_status(q) != quote_status::draft)
        return rule("NOT_A_DRAFT", "تُحذف المسودة فقط. العرض المرسل لا يُحذف — يُعلَّم مرفوضاً.");
      return std::nullopt;
  }
  // Reached only by a value that names no action.
  return domain::internal_error();
}

// For an accepted quote and an actor with every permission this gives edit and convert.
std::vector<quote_action> allowed_actions(const db::quote_record& q, const actor& who, std::string_view today) {
  std::vector<quote_action> out;
  for (const auto& [a, name] : action_names)
    if (!refusal_of(a, q, who, today)) out.push_back(a);
  return out;
}

}  // namespace qalamor::server::sales
