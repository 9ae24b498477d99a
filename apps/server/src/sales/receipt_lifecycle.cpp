/*
 * Reads a receipt's stored status and decides on cancelling it, with the permission judged in
 * refusal_of and the status only in allowed_actions.
 */
#include "sales/receipt_lifecycle.hpp"

namespace qalamor::server::sales {

receipt_status status_of(const db::receipt_record& r) {
  return r.status == "active" ? receipt_status::active : receipt_status::cancelled;
}

std::string_view status_name(receipt_status s) { return s == receipt_status::active ? "active" : "cancelled"; }

std::string_view action_name(receipt_action a) {
  switch (a) {
    case receipt_action::cancel: return "cancel";
  }
  return "";
}

// The receipt is left unread, so a caller about to cancel must check status_of itself to recognise
// a repeat.
std::optional<domain::refusal> refusal_of(receipt_action a, const db::receipt_record&, const actor& who) {
  switch (a) {
    case receipt_action::cancel:
      if (!who.can("payments.create")) return domain::forbidden();
      return std::nullopt;
  }
  return domain::internal_error();
}

std::vector<receipt_action> allowed_actions(const db::receipt_record& r, const actor& who) {
  std::vector<receipt_action> out;
  // The status is tested here because refusal_of would let a cancelled receipt through.
  if (status_of(r) == receipt_status::active && !refusal_of(receipt_action::cancel, r, who))
    out.push_back(receipt_action::cancel);
  return out;
}

}  // namespace qalamor::server::sales
