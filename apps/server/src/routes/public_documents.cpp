// A shared invoice or quote opened by its link, without credentials: found only by its
// unguessable token (the document's uuid), only once it is issued (or, for a quote, sent),
// and limited per caller address so that tokens cannot be tried in bulk (429 with
// Retry-After). The answer carries what the page prints and nothing of the company's other
// records.
#include "db/companies_repository.hpp"
#include "db/invoices_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/quotes_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"
#include "routes/books_common.hpp"
#include "routes/routes.hpp"
#include "sales/document_lines.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// An absent value is written as an explicit null, so the key stays in the answer.
json opt(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }
json money(std::int64_t v) { return domain::thousandths_json(v); }

// The same number of seconds goes into the body and into the Retry-After header, so both the page
// and a plain HTTP client can tell how long to wait.
problem too_many(std::int64_t seconds) {
  problem p{429, "rate_limited", "طلبات كثيرة خلال وقت قصير — أعد المحاولة بعد قليل."};
  p.with("retry_after_seconds", seconds);
  p.with_header("Retry-After", std::to_string(seconds));
  return p;
}

// Counts the view; refuses a caller that made too many views or too many misses.
std::optional<problem> limited(const request& req, services& s) {
  // Callers without a known address share the single key "-". missing() uses the same fallback,
  // and the two must stay equal, or misses would be counted under a key that is not looked up
  // here.
  const std::string who = req.remote_addr.empty() ? std::string("-") : req.remote_addr;
  // Asked before the view is taken, so a caller stopped for its misses returns without a view
  // being counted.
  if (auto wait = s.app.public_misses.refused(who, s.now())) return too_many(*wait);
  if (auto wait = s.app.public_views.take(who, s.now())) return too_many(*wait);
  return std::nullopt;
}

// Counts one miss, then gives the same not found answer whether the token was malformed, unknown
// or of a document not open to the public, so the caller cannot tell these apart. The wait that
// take may return is dropped: this request still gets not found, and limited() applies the limit
// to later ones.
problem missing(const request& req, services& s) {
  s.app.public_misses.take(req.remote_addr.empty() ? std::string("-") : req.remote_addr, s.now());
  return not_found();
}

// The URL holds the token, so these headers ask browsers not to pass it on as a referrer and
// search engines not to index the answer. Only the two success answers go through here.
response secured(const json& body) {
  response res = response::of_json(body);
  res.with_header("Referrer-Policy", "no-referrer");
  res.with_header("X-Robots-Tag", "noindex, nofollow");
  return res;
}

result<json, problem> company_block(services& s, const std::string& company_id) {
  auto c = db::companies_repository(s.db()).find(company_id);
  if (!c) return books::storage(c.error());
  // The token was right in this case, so the answer is a plain not found and no miss is counted.
  if (!*c) return not_found();
  const auto& p = (*c)->profile;
  // The fields are picked one by one, so a field added to the profile stays private until it is
  // named here. An empty country becomes JO and an empty currency JOD; the documents take their
  // currency from this block.
  return json{{"name", p.name},
              {"name_ar", p.name_ar},
              {"address", p.address},
              {"address_ar", p.address_ar},
              {"phone", p.phone},
              {"email", p.email},
              {"website", p.website},
              {"whatsapp", p.whatsapp},
              {"tax_number", p.tax_number},
              {"country_code", p.country_code.empty() ? "JO" : p.country_code},
              {"business_type", p.business_type.empty() ? json(nullptr) : json(p.business_type)},
              {"logo_url", opt((*c)->logo_url)},
              {"currency", p.currency.empty() ? "JOD" : p.currency}};
}

// With an id the customer's current record is read; without one, the name passed in is all there
// is to show, or null when that is absent too.
result<json, problem> customer_block(services& s, const std::string& company_id, const std::optional<std::string>& id,
                                     const std::optional<std::string>& name) {
  if (!id) return name ? json{{"name", *name}} : json(nullptr);
  auto c = db::parties_repository(s.db()).find_customer(company_id, *id);
  if (!c) return books::storage(c.error());
  // A customer that is not found does not block the document, which is then shown with a null
  // customer.
  if (!*c) return json(nullptr);
  return json{{"name", (*c)->name},        {"tax_number", opt((*c)->tax_number)},
              {"phone", opt((*c)->phone)}, {"address", opt((*c)->address)},
              {"city", opt((*c)->city)},   {"country_code", (*c)->country_code}};
}

// Starts from the line JSON that the signed-in quote answers also use and removes the internal
// ids, which a public reader has no use for. An id added to line_json would appear here until it
// is erased as well.
json items_of(const std::vector<db::document_line_record>& lines) {
  json items = json::array();
  for (const auto& l : lines) {
    json item = sales::line_json(l);
    item.erase("id");
    item.erase("product_id");
    item.erase("original_item_id");
    items.push_back(std::move(item));
  }
  return items;
}

handler_result public_invoice(const request& req, services& s) {
  // The limit comes before the token is looked at, so malformed tokens use up views too.
  if (auto refused = limited(req, s)) return *refused;
  const std::string token = path_id(req);
  // A malformed token is counted as a miss without a database query.
  if (!looks_like_uuid(token)) return missing(req, s);
  auto found = db::invoices_repository(s.db()).find_by_uuid(token);
  if (!found) return books::storage(found.error());
  // The empty result must be tested first, since the status is read through it. A storage failure
  // has already returned above and does not count as a miss.
  if (!*found || (*found)->status == "draft" || (*found)->status == "cancelled") return missing(req, s);
  const auto& r = **found;
  auto company = company_block(s, r.company_id);
  if (!company) return company.error();
  auto customer = customer_block(s, r.company_id, r.customer_id, r.customer_name);
  if (!customer) return customer.error();
  json items = items_of(r.lines);
  // The shown status is worked out for today at each request. The two discounts are added in
  // thousandths before conversion: 1500 on the lines and 500 on the invoice give 2000, that is 2
  // units of the currency.
  json document{{"kind", "invoice"},
                {"type", r.type},
                {"invoice_number", r.number ? json(std::to_string(*r.number)) : json(nullptr)},
                {"invoice_reference", opt(r.reference)},
                {"status", db::display_status(r, domain::today_iso(s.now()))},
                {"issue_date", r.issue_date},
                {"due_date", opt(r.due_date)},
                {"payment_type", r.payment_type},
                {"currency", (*company)["currency"]},
                {"notes", opt(r.notes)},
                {"gross", money(r.gross)},
                {"discount_amount", money(r.line_discount + r.invoice_discount)},
                {"subtotal", money(r.subtotal)},
                {"tax_amount", money(r.tax)},
                {"total", money(r.total)},
                {"original_invoice_reference", opt(r.original_reference)},
                {"jofotara_status", r.jofotara_status},
                {"qr_code_url", opt(r.jofotara_qr)},
                {"lines", items}};
  // The blocks can be moved only now, because the document above copied the currency out of the
  // company and the lines out of the items. The same list is sent twice, as document.lines and as
  // items.
  return secured(json{{"document", std::move(document)},
                      {"company", std::move(*company)},
                      {"customer", std::move(*customer)},
                      {"items", std::move(items)}});
}

handler_result public_quote(const request& req, services& s) {
  if (auto refused = limited(req, s)) return *refused;
  const std::string token = path_id(req);
  if (!looks_like_uuid(token)) return missing(req, s);
  auto found = db::quotes_repository(s.db()).find_by_uuid(token);
  if (!found) return books::storage(found.error());
  // Only drafts are hidden. A quote that was rejected or converted still opens by its link,
  // whereas a cancelled invoice does not.
  if (!*found || (*found)->status == "draft") return missing(req, s);
  const auto& q = **found;
  auto company = company_block(s, q.company_id);
  if (!company) return company.error();
  // No separate name is passed for a quote, so one without a customer id gets a null customer.
  auto customer = customer_block(s, q.company_id, q.customer_id, std::nullopt);
  if (!customer) return customer.error();
  json items = items_of(q.lines);
  json document{{"kind", "quote"},
                {"quote_number", std::to_string(q.number)},
                {"quote_reference", q.reference},
                {"status", db::quote_display_status(q, domain::today_iso(s.now()))},
                {"issue_date", q.issue_date},
                {"expiry_date", opt(q.expiry_date)},
                {"currency", (*company)["currency"]},
                {"notes", opt(q.notes)},
                {"terms_conditions", opt(q.terms_conditions)},
                {"gross", money(q.gross)},
                {"discount_amount", money(q.line_discount + q.invoice_discount)},
                {"subtotal", money(q.subtotal)},
                {"tax_amount", money(q.tax)},
                {"total", money(q.total)},
                {"lines", items}};
  return secured(json{{"document", std::move(document)},
                      {"company", std::move(*company)},
                      {"customer", std::move(*customer)},
                      {"items", std::move(items)}});
}

}  // namespace

// Both routes are open and name no permission, so the checks inside the handlers are what guards
// them. The {id} in the path is the document's uuid, not its internal id.
void add_public_document_routes(router& r) {
  r.add({"GET", "/v1/public/invoices/{id}", public_invoice, access::open});
  r.add({"GET", "/v1/public/quotes/{id}", public_quote, access::open});
}

}  // namespace qalamor::server::routes
