/*
 * Records customer receipts and cancels them, keeping the receipt row, its ledger entry and the
 * invoice's paid figure in step. Creating and cancelling follow one order: checks first, then the
 * books, then the receipts table, and last the invoice, when the receipt names one. Both answer
 * with the record read back through load_receipt, so the caller sees what is stored. Failures
 * return early as outcomes, and no transaction is opened or ended here.
 */
#include "sales/receipts.hpp"

#include "books/ledger.hpp"
#include "books/numbering.hpp"
#include "books/posting_rules.hpp"
#include "books/treasury.hpp"
#include "common/crypto.hpp"
#include "db/invoices_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/treasury_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "sales/receipt_lifecycle.hpp"

namespace qalamor::server::sales {

using books::outcome;

outcome<db::receipt_record> load_receipt(sales_env& env, const std::string& id) {
  // Two levels of result: the outer one fails on a storage error, the inner one is empty when the
  // company has no receipt with this id.
  auto found = db::receipts_repository(env.ctx.db).find(env.ctx.company_id, id);
  if (!found) return books::storage(found.error());
  if (!*found) return domain::not_found();
  return std::move(**found);
}

outcome<db::receipt_record> create_receipt(sales_env& env, const receipt_command& cmd) {
  auto& ctx = env.ctx;
  db::receipt_record r;
  r.invoice_id = cmd.invoice_id;
  r.payment_method = cmd.payment_method;
  r.payment_date = cmd.payment_date;
  r.reference_number = cmd.reference_number;
  r.notes = cmd.notes;
  auto c = db::parties_repository(ctx.db).find_customer(ctx.company_id, cmd.customer_id);
  if (!c) return books::storage(c.error());
  if (!*c) return domain::invalid_fields({{"customer_id", "العميل غير موجود"}});
  auto t = db::treasury_repository(ctx.db).find(ctx.company_id, cmd.cash_account_id, false);
  if (!t) return books::storage(t.error());
  // Only "cash" asks for a cash box; a card or cliq receipt needs an account of kind "bank", so
  // naming a cash box for it is refused.
  const std::string kind = r.payment_method == "cash" ? "cash" : "bank";
  if (!*t || !(*t)->is_active || (*t)->kind != kind)
    return domain::invalid_fields({{"cash_account_id", "اختر الصندوق أو الحساب"}});
  if (r.invoice_id) {
    auto inv = db::invoices_repository(ctx.db).find(ctx.company_id, *r.invoice_id, false);
    if (!inv) return books::storage(inv.error());
    if (!*inv || (*inv)->customer_id != cmd.customer_id || (*inv)->type == "credit_note" ||
        ((*inv)->status != "issued" && (*inv)->status != "sent"))
      return domain::invalid_fields({{"invoice_id", "اختر فاتورة صادرة لهذا العميل"}});
    // With 5000 left on the invoice an amount of 5000 passes and 5001 is refused, the message
    // giving the remainder as text.
    const std::int64_t left = db::remaining_of(**inv);
    if (cmd.amount > left)
      return domain::invalid_fields(
          {{"amount", "المبلغ أكبر من المتبقي على الفاتورة (" + domain::thousandths_text(left) + ")"}});
  }
  // A client id already in use is answered as a conflict before a number is taken or an entry
  // posted.
  if (cmd.id) {
    auto existing = db::receipts_repository(ctx.db).find(ctx.company_id, *cmd.id);
    if (!existing) return books::storage(existing.error());
    if (*existing) return domain::idempotency_conflict();
    r.id = *cmd.id;
  } else if (auto id = crypto::random_uuid()) {
    r.id = *id;
  } else {
    return domain::internal_error();
  }
  r.company_id = ctx.company_id;
  r.customer_id = cmd.customer_id;
  r.amount = cmd.amount;
  r.cash_account_id = cmd.cash_account_id;
  // Taken after the checks, so a request they refuse uses no number, and before posting, because
  // the entry carries the reference.
  auto number = books::take_number(ctx, "receipt", r.payment_date);
  if (!number) return number.error();
  r.reference = number->reference;
  books::customer_receipt_doc doc{r.id, r.reference, r.payment_date, "", r.customer_id, (*t)->account_id, r.amount};
  auto entry = books::post(ctx, books::customer_receipt_posting(doc));
  if (!entry) return entry.error();
  // The row stores its entry's id, which is why posting comes before the insert.
  r.entry_id = entry->id;
  r.created_at = ctx.now;
  if (!ctx.user_id.empty()) r.created_by = ctx.user_id;
  if (auto w = db::receipts_repository(ctx.db).insert(r); !w) return books::storage(w.error());
  if (r.invoice_id)
    if (auto p = refresh_paid(ctx, *r.invoice_id); !p) return p.error();
  return load_receipt(env, r.id);
}

outcome<db::receipt_record> cancel_receipt(sales_env& env, const std::string& id, const cancel_receipt_command& cmd) {
  auto& ctx = env.ctx;
  auto r = load_receipt(env, id);
  if (!r) return r.error();
  // Repeating a cancellation returns the cancelled receipt as it is, ahead of the policy check,
  // and reverses nothing twice.
  if (status_of(*r) == receipt_status::cancelled) return r;
  if (auto refused = refusal_of(receipt_action::cancel, *r, env.who)) return *refused;
  auto t = db::treasury_repository(ctx.db).find(ctx.company_id, r->cash_account_id);
  if (!t) return books::storage(t.error());
  if (*t)
    if (auto g = books::guard_money_out(ctx, **t, r->amount, env.confirm_negative); !g) return g.error();
  // The reversal is dated today, taken from ctx.now, and not on the receipt's payment date.
  auto undone = books::reverse_source(ctx, "receipt", r->id, {domain::today_iso(ctx.now), "receipt_cancellation", ""});
  if (!undone) return undone.error();
  if (auto w = db::receipts_repository(ctx.db).mark_cancelled(ctx.company_id, id, cmd.reason, ctx.now); !w)
    return books::storage(w.error());
  // Runs once the receipt is marked, so the invoice is refreshed against its new status.
  if (r->invoice_id)
    if (auto p = refresh_paid(ctx, *r->invoice_id); !p) return p.error();
  return load_receipt(env, id);
}

}  // namespace qalamor::server::sales
