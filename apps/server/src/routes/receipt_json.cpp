/*
 * Writes a customer receipt as JSON from its stored record alone, without further queries, so it
 * cannot fail on storage. Only the list of actions depends on who asks.
 */
#include "routes/receipt_json.hpp"

#include "common/time_text.hpp"
#include "domain/money.hpp"
#include "sales/receipt_lifecycle.hpp"

namespace qalamor::server::routes {

json receipt_json(const db::receipt_record& r, const sales::actor& who) {
  const auto opt = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
  json actions = json::array();
  // Asks the lifecycle policy rather than testing the status here, so the buttons offered follow
  // the same rules wherever a receipt is written.
  for (const auto a : sales::allowed_actions(r, who)) actions.push_back(std::string(sales::action_name(a)));
  // The reference is sent under two keys with the same value. invoice is null for a receipt not
  // tied to one, while invoice_id says the same in flat form.
  return {{"id", r.id},
          {"voucher_reference", r.reference},
          {"display_ref", r.reference},
          {"customer", {{"id", r.customer_id}, {"name", r.customer_name}}},
          {"customer_id", r.customer_id},
          {"invoice_id", opt(r.invoice_id)},
          {"invoice",
           r.invoice_id ? json{{"id", *r.invoice_id}, {"invoice_reference", opt(r.invoice_reference)}} : json(nullptr)},
          {"amount", domain::thousandths_json(r.amount)},
          {"payment_method", r.payment_method},
          {"payment_date", r.payment_date},
          {"cash_account", {{"id", r.cash_account_id}}},
          {"reference_number", opt(r.reference_number)},
          {"notes", opt(r.notes)},
          {"status", r.status},
          {"cancelled_at", r.cancelled_at ? json(iso_utc(*r.cancelled_at)) : json(nullptr)},
          {"created_at", iso_utc(r.created_at)},
          {"actions", std::move(actions)}};
}

}  // namespace qalamor::server::routes
