/*
 * Writes quotes and quote conversions as JSON for the signed-in application. One overload works
 * from details already loaded, the other loads them first and can therefore fail. Amounts are kept
 * in thousandths until they are written, and whatever depends on the date uses the single day
 * taken from the context.
 */
#include "routes/quote_json.hpp"

#include "common/time_text.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"

namespace qalamor::server::routes {

json quote_json(const sales::sales_env& env, const sales::quote_details& d, bool with_lines) {
  const auto opt = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
  const auto& q = d.record;
  const std::string today = domain::today_iso(env.ctx.now);
  const auto money = [](std::int64_t v) { return domain::thousandths_json(v); };
  json actions = json::array();
  // The actions depend on the quote, the caller and the day, so two users may get different lists
  // for the same quote.
  for (const auto a : sales::allowed_actions(q, env.who, today)) actions.push_back(std::string(sales::action_name(a)));
  // status is what to show today, while stage is the stored status without regard to the date.
  // discount_amount joins both kinds of discount: 250 on the lines and 750 on the whole quote are
  // written as 1000 thousandths.
  json out{{"id", q.id},
           {"uuid", q.uuid},
           {"quote_number", std::to_string(q.number)},
           {"quote_reference", q.reference},
           {"status", sales::status_name(sales::shown_status(q, today))},
           {"stage", sales::status_name(sales::stored_status(q))},
           {"issue_date", q.issue_date},
           {"expiry_date", opt(q.expiry_date)},
           {"customer_id", q.customer_id},
           {"notes", opt(q.notes)},
           {"terms_conditions", opt(q.terms_conditions)},
           {"invoice_discount", sales::discount_json(q.discount_type, q.discount_value)},
           {"gross", money(q.gross)},
           {"discount_amount", money(q.line_discount + q.invoice_discount)},
           {"subtotal", money(q.subtotal)},
           {"tax_amount", money(q.tax)},
           {"total", money(q.total)},
           {"currency", env.company.profile.currency.empty() ? "JOD" : env.company.profile.currency},
           {"converted_invoice", nullptr},
           {"created_at", iso_utc(q.created_at)},
           {"updated_at", iso_utc(q.updated_at)}};
  const auto& c = d.customer;
  out["customer"] = c ? json{{"id", c->id},
                             {"name", c->name},
                             {"phone", opt(c->phone)},
                             {"tax_number", opt(c->tax_number)},
                             {"address", opt(c->address)},
                             {"city", opt(c->city)},
                             {"country_code", c->country_code}}
                      : json(nullptr);
  out["customer_name"] = c ? json(c->name) : json(nullptr);
  // Replaces the null set above, so the key is present for quotes that were not converted too.
  if (q.converted_invoice_id)
    out["converted_invoice"] = {{"id", *q.converted_invoice_id}, {"invoice_reference", opt(d.converted_reference)}};
  // A draft gets no link because the public route answers not found for it. The base address is
  // joined as it stands, so it should not end in a slash.
  out["share_url"] = !env.public_web_url.empty() && sales::stored_status(q) != sales::quote_status::draft
                         ? json(env.public_web_url + "/view/quote/" + q.uuid)
                         : json(nullptr);
  // Without lines the key is left out altogether rather than sent as an empty list, so a reader
  // can tell a list row from a quote that has no lines.
  if (with_lines) {
    json lines = json::array();
    for (const auto& l : q.lines) lines.push_back(sales::line_json(l));
    out["lines"] = std::move(lines);
  }
  out["actions"] = std::move(actions);
  return out;
}

// Passing the loaded details selects the overload above, so this is not a recursive call. An error
// while loading is returned before anything is written.
books::outcome<json> quote_json(sales::sales_env& env, const db::quote_record& q, bool with_lines) {
  auto d = sales::quote_details_of(env, q);
  if (!d) return d.error();
  return quote_json(env, *d, with_lines);
}

// replayed also decides the HTTP status in the convert handler: 200 when true, 201 when false.
json quote_conversion_json(const sales::quote_conversion& c) {
  return {
      {"invoice",
       {{"id", c.invoice_id}, {"invoice_reference", c.invoice_reference ? json(*c.invoice_reference) : json(nullptr)}}},
      {"quote_id", c.quote_id},
      {"replayed", c.replayed}};
}

}  // namespace qalamor::server::routes
