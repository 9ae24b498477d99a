/*
 * Shared groundwork for the invoice operations: loading and saving documents, naming new ones,
 * recording history and working out paid amounts. Storage failures come back as outcomes through
 * books::storage, so each caller must check the result before going on. Reads and writes go
 * through the request's database connection, and timestamps and today's date come from the one
 * ctx.now, so everything written in a request carries the same time. The company facts are kept in
 * env after the first successful read and reused from there.
 */
#include "sales/invoices/common.hpp"

#include "common/crypto.hpp"
#include "common/text.hpp"
#include "domain/calendar_date.hpp"
#include "sales/invoices.hpp"
#include "sales/jofotara_link.hpp"

namespace qalamor::server::sales {

using books::outcome;

std::optional<domain::refusal> company_incomplete(const domain::company_record& company) {
  const auto& p = company.profile;
  // Both values are trimmed first, so a tax number or Arabic name of spaces alone counts as
  // missing, and lacking either one is enough to refuse.
  if (!text::trim(p.tax_number).empty() && !text::trim(p.name_ar).empty()) return std::nullopt;
  domain::refusal out = domain::conflict("company_incomplete",
                                         "بيانات شركتك غير مكتملة (الرقم الضريبي) فلا يمكن حفظ أي مستند، حتى المسودة.");
  out.with("reason", "company_incomplete");
  return out;
}

outcome<company_facts> facts_of(sales_env& env) {
  // Later calls in the request get this stored copy, so a change to the company's link or country
  // after the first call is not seen. A failed credentials read stores nothing, and the next call
  // tries again.
  if (env.facts) return *env.facts;
  auto creds = link_credentials_of(env.ctx, env.secrets);
  if (!creds) return creds.error();
  const std::string country = text::lower_ascii(text::trim(env.company.profile.country_code));
  company_facts f;
  f.einvoicing_linked = creds->linked;
  // A blank country counts as Jordanian. The value was trimmed and lowercased, so " JO " matches
  // "jo"; the Arabic name is compared as written.
  f.jordanian = country.empty() || country == "jo" || country == "jor" || country == "jordan" || country == "الأردن";
  f.today = domain::today_iso(env.ctx.now);
  env.facts = f;
  return f;
}

outcome<db::invoice_record> load_invoice(sales_env& env, const std::string& id) {
  auto found = db::invoices_repository(env.ctx.db).find(env.ctx.company_id, id);
  if (!found) return books::storage(found.error());
  if (!*found) return domain::not_found();
  return std::move(**found);
}

namespace invoice_parts {

outcome<std::int64_t> paid_of(books::context& ctx, const db::invoice_record& r) {
  auto receipts = db::receipts_repository(ctx.db).for_invoice(ctx.company_id, r.id);
  if (!receipts) return books::storage(receipts.error());
  // The sum is rebuilt from nothing each time: 300 settled at the sale plus active receipts of 200
  // and 100 gives 600, and a receipt that stops being active lowers it again.
  std::int64_t paid = settled_at_sale(r);
  for (const auto& x : *receipts)
    if (x.status == "active") paid += x.amount;
  return paid;
}

}  // namespace invoice_parts

outcome<void> refresh_paid(books::context& ctx, const std::string& invoice_id) {
  db::invoices_repository repo(ctx.db);
  auto inv = repo.find(ctx.company_id, invoice_id, false);
  if (!inv) return books::storage(inv.error());
  // An id with no invoice is a success with nothing to do, unlike load_invoice, which answers not
  // found.
  if (!*inv) return ok;
  auto paid = invoice_parts::paid_of(ctx, **inv);
  if (!paid) return paid.error();
  // An unchanged sum writes nothing, so updated_at moves only when the paid amount does.
  if (*paid != (*inv)->paid) {
    (*inv)->paid = *paid;
    (*inv)->updated_at = ctx.now;
    if (auto w = repo.update(**inv); !w) return books::storage(w.error());
  }
  return ok;
}

namespace invoice_parts {

outcome<std::string> new_id() {
  auto id = crypto::random_uuid();
  if (!id) return domain::internal_error();
  return *id;
}

std::string today(const sales_env& env) { return domain::today_iso(env.ctx.now); }

std::string source_of(const db::invoice_record& r) { return is_credit_note(r) ? "credit_note" : "invoice"; }
std::string counter_of(const db::invoice_record& r) { return is_credit_note(r) ? "credit_note" : "invoice"; }

std::string ref_of(const db::invoice_record& r) {
  // A document numbered 17 without a reference reads "#17"; the draft word appears only when both
  // are absent.
  return r.reference ? *r.reference : r.number ? "#" + std::to_string(*r.number) : std::string("مسودة");
}

domain::refusal rule(std::string reason, std::string text) {
  return domain::business_rule(std::move(reason), std::move(text));
}

// Fills the record in memory only; the caller still has to store it.
outcome<void> name_new(sales_env& env, db::invoice_record& r, const std::optional<std::string>& given) {
  if (given) {
    auto existing = db::invoices_repository(env.ctx.db).find(env.ctx.company_id, *given, false);
    if (!existing) return books::storage(existing.error());
    if (*existing) return domain::idempotency_conflict();
    r.id = *given;
  } else {
    auto id = new_id();
    if (!id) return id.error();
    r.id = *id;
  }
  // The token is made fresh even when the client chose the id, so the two never stand in for each
  // other.
  auto token = new_id();
  if (!token) return token.error();
  r.uuid = *token;
  r.company_id = env.ctx.company_id;
  return ok;
}

outcome<void> note(sales_env& env, const std::string& invoice_id, const std::string& kind,
                   std::optional<std::string> detail) {
  auto id = new_id();
  if (!id) return id.error();
  // The values are matched to the event's fields by position, so their order must follow the
  // struct. An empty user id or label is stored as absent.
  db::invoice_event e{*id,
                      env.ctx.company_id,
                      invoice_id,
                      kind,
                      std::move(detail),
                      env.who.user_id.empty() ? std::nullopt : std::optional<std::string>(env.who.user_id),
                      env.who.label.empty() ? std::nullopt : std::optional<std::string>(env.who.label),
                      env.ctx.now};
  if (auto w = db::invoices_repository(env.ctx.db).add_event(e); !w) return books::storage(w.error());
  return ok;
}

outcome<void> save(sales_env& env, db::invoice_record& r) {
  // The header goes first, and if it fails the stored lines are left untouched.
  if (auto w = save_header(env, r); !w) return w;
  if (auto w = db::invoices_repository(env.ctx.db).replace_lines(r); !w) return books::storage(w.error());
  return ok;
}

outcome<void> save_header(sales_env& env, db::invoice_record& r) {
  r.updated_at = env.ctx.now;
  if (auto w = db::invoices_repository(env.ctx.db).update(r); !w) return books::storage(w.error());
  return ok;
}

outcome<void> refresh_credited(sales_env& env, const std::string& original_id) {
  if (auto w = db::invoices_repository(env.ctx.db).refresh_credited(env.ctx.company_id, original_id, env.ctx.now); !w)
    return books::storage(w.error());
  return ok;
}

outcome<bool> company_linked(sales_env& env) {
  auto facts = facts_of(env);
  if (!facts) return facts.error();
  return facts->einvoicing_linked;
}

}  // namespace invoice_parts
}  // namespace qalamor::server::sales
