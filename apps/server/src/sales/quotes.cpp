/*
 * Creates, edits, moves, converts and deletes the quotes of the context's company. Changes to an
 * existing quote load it, ask the lifecycle policy, alter the record in memory and write it last,
 * so a refusal leaves the stored quote as it was. Create and edit share apply_fields, which
 * merges, checks and prices. No transaction is opened here: a conversion writes an invoice and
 * then the quote, and the two stand or fall together only under the caller's.
 */
#include "sales/quotes.hpp"

#include "books/numbering.hpp"
#include "common/crypto.hpp"
#include "domain/calendar_date.hpp"
#include "sales/repricing.hpp"

namespace qalamor::server::sales {
namespace {

using books::outcome;

// Taken from the context's time, not the clock, so one operation sees a single day throughout.
std::string today(const sales_env& env) { return domain::today_iso(env.ctx.now); }

// The fields onto `q`; a change takes only what it sent.
outcome<void> apply_fields(sales_env& env, db::quote_record& q, const quote_fields& f) {
  if (!f.readable) return domain::invalid_fields(f.errors);
  // A customer sent as null becomes empty and is refused below; one not sent keeps the stored
  // value.
  if (f.customer_id.sent) q.customer_id = f.customer_id.value.value_or("");
  if (f.issue_date.sent) q.issue_date = f.issue_date.value.value_or(today(env));
  if (f.expiry_date.sent) q.expiry_date = f.expiry_date.value;
  if (f.notes.sent) q.notes = f.notes.value;
  if (f.terms_conditions.sent) q.terms_conditions = f.terms_conditions.value;
  domain::field_errors errors = f.errors;
  // Skipped when the reading already reported this field, so it does not get two errors.
  if (q.customer_id.empty() && !domain::has_error(errors, "customer_id"))
    errors.push_back({"customer_id", "اختر العميل"});
  if (!q.customer_id.empty()) {
    auto c = db::parties_repository(env.ctx.db).find_customer(env.ctx.company_id, q.customer_id);
    if (!c) return books::storage(c.error());
    if (!*c) errors.push_back({"customer_id", "العميل غير موجود"});
  }
  // Checks the merged dates, so moving only the issue date past the stored expiry is refused too.
  // With no expiry, an issue date of 2025-01-01 gives 2025-01-31; an expiry on the issue date
  // itself passes.
  if (!q.expiry_date) q.expiry_date = domain::shift_days(q.issue_date, 30);
  else if (*q.expiry_date < q.issue_date) errors.push_back({"expiry_date", "تاريخ الانتهاء قبل تاريخ العرض"});
  errors.insert(errors.end(), f.line_errors.begin(), f.line_errors.end());
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  // New lines sent without a discount keep the stored document discount.
  const auto document =
      f.document_discount.sent ? f.document_discount.value : stored_discount(q.discount_type, q.discount_value);
  if (f.lines.sent) return reprice(env.ctx, env.company, q, f.lines.value, document);
  // A discount sent alone prices the stored lines again. With neither sent, the stored prices and
  // totals stay untouched.
  if (f.document_discount.sent) return reprice(env.ctx, env.company, q, sent_lines_of(q.lines), document);
  return ok;
}

outcome<void> save(sales_env& env, db::quote_record& q) {
  q.updated_at = env.ctx.now;
  if (auto w = db::quotes_repository(env.ctx.db).update(q); !w) return books::storage(w.error());
  return ok;
}

}  // namespace

// The lookup is bound to the company, so another company's quote id is answered as not found.
outcome<db::quote_record> load_quote(sales_env& env, const std::string& id) {
  auto found = db::quotes_repository(env.ctx.db).find(env.ctx.company_id, id);
  if (!found) return books::storage(found.error());
  if (!*found) return domain::not_found();
  return std::move(**found);
}

outcome<db::quote_record> create_quote(sales_env& env, const create_quote_command& cmd) {
  if (auto p = company_incomplete(env.company)) return *p;
  if (!cmd.errors.empty()) return domain::invalid_fields(cmd.errors);
  db::quotes_repository repo(env.ctx.db);
  db::quote_record q;
  if (cmd.id) {
    auto existing = repo.find(env.ctx.company_id, *cmd.id);
    if (!existing) return books::storage(existing.error());
    // A create repeated under the same id is a conflict even if its content is identical, unlike a
    // repeated convert, which is answered again.
    if (*existing) return domain::idempotency_conflict();
    q.id = *cmd.id;
  } else if (auto id = crypto::random_uuid()) {
    q.id = *id;
  } else {
    return domain::internal_error();
  }
  auto token = crypto::random_uuid();
  if (!token) return domain::internal_error();
  q.uuid = *token;
  q.company_id = env.ctx.company_id;
  // Set before the fields are applied, because the default expiry and the number both depend on an
  // issue date.
  q.issue_date = today(env);
  if (auto a = apply_fields(env, q, cmd.fields); !a) return a.error();
  // Taken only once the fields have passed, so a create they refuse asks for no number, and with
  // the final issue date.
  auto number = books::take_number(env.ctx, "quote", q.issue_date);
  if (!number) return number.error();
  q.number = number->sequence;
  q.reference = number->reference;
  q.created_at = q.updated_at = env.ctx.now;
  if (!env.who.user_id.empty()) q.created_by = env.who.user_id;
  if (auto w = repo.insert(q); !w) return books::storage(w.error());
  return load_quote(env, q.id);
}

outcome<db::quote_record> change_quote(sales_env& env, const std::string& id, const quote_fields& cmd) {
  auto q = load_quote(env, id);
  if (!q) return q.error();
  // Editing does not touch the status: a sent quote stays sent, and an expired one shows as sent
  // again once its expiry is moved to today or later.
  if (auto refused = refusal_of(quote_action::edit, *q, env.who, today(env))) return *refused;
  if (auto a = apply_fields(env, *q, cmd); !a) return a.error();
  if (auto w = save(env, *q); !w) return w.error();
  return load_quote(env, id);
}

outcome<db::quote_record> set_quote_status(sales_env& env, const std::string& id, quote_status target) {
  auto q = load_quote(env, id);
  if (!q) return q.error();
  // Answered before the policy is asked, so repeating a step succeeds without a write. Asking for
  // sent on an expired quote is no repeat: it goes on to the send step and is refused, since that
  // needs a draft.
  if (shown_status(*q, today(env)) == target) return q;
  const auto step = step_to(target);
  if (!step) return domain::business_rule("QUOTE_TRANSITION", "يُحوَّل العرض إلى فاتورة من «تحويل إلى فاتورة».");
  if (auto refused = refusal_of(*step, *q, env.who, today(env))) return *refused;
  set_status(*q, target);
  if (auto w = save(env, *q); !w) return w.error();
  return load_quote(env, id);
}

outcome<quote_conversion> convert_quote(sales_env& env, const std::string& id, const convert_quote_command& cmd) {
  auto q = load_quote(env, id);
  if (!q) return q.error();
  // Must come before the policy, which refuses a converted quote. The same invoice id gets the
  // earlier result; a different one goes on to be refused.
  if (stored_status(*q) == quote_status::converted && q->converted_invoice_id == cmd.invoice_id) {
    // The convert sent again: the invoice it made, once.
    auto inv = load_invoice(env, cmd.invoice_id);
    if (!inv) return inv.error();
    return quote_conversion{q->id, inv->id, inv->reference, true};
  }
  if (auto refused = refusal_of(quote_action::convert, *q, env.who, today(env))) return *refused;
  // The draft is made before the quote is marked, so a failure here leaves the quote accepted and
  // open to another try.
  auto inv = draft_from_lines(env, {cmd.invoice_id, q->customer_id, q->lines,
                                    stored_discount(q->discount_type, q->discount_value), q->notes, q->id});
  if (!inv) return inv.error();
  set_status(*q, quote_status::converted);
  // Kept for the repeat check above, which compares against it.
  q->converted_invoice_id = cmd.invoice_id;
  if (auto w = save(env, *q); !w) return w.error();
  return quote_conversion{q->id, inv->id, inv->reference, false};
}

outcome<void> delete_quote(sales_env& env, const std::string& id) {
  auto q = load_quote(env, id);
  if (!q) return q.error();
  if (auto refused = refusal_of(quote_action::delete_quote, *q, env.who, today(env))) return *refused;
  if (auto w = db::quotes_repository(env.ctx.db).remove(env.ctx.company_id, id); !w) return books::storage(w.error());
  return ok;
}

// A customer or invoice that is not found leaves its field empty instead of failing the answer;
// only storage errors do that. The record is moved out last because both lookups read it.
outcome<quote_details> quote_details_of(sales_env& env, db::quote_record q) {
  quote_details out;
  auto c = db::parties_repository(env.ctx.db).find_customer(env.ctx.company_id, q.customer_id);
  if (!c) return books::storage(c.error());
  out.customer = std::move(*c);
  if (q.converted_invoice_id) {
    auto inv = db::invoices_repository(env.ctx.db).find(env.ctx.company_id, *q.converted_invoice_id, false);
    if (!inv) return books::storage(inv.error());
    if (*inv) out.converted_reference = (*inv)->reference;
  }
  out.record = std::move(q);
  return out;
}

}  // namespace qalamor::server::sales
