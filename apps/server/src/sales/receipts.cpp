#include "sales/receipts.hpp"

#include "books/ledger.hpp"
#include "books/numbering.hpp"
#include "books/posting_rules.hpp"
#include "books/treasury.hpp"
#include "common/crypto.hpp"
#include "common/time_text.hpp"
#include "db/invoices_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/treasury_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"

namespace qalamor::server::sales {

using books::outcome;

outcome<db::receipt_record> load_receipt(sales_env& env, const std::string& id) {
  auto found = db::receipts_repository(env.ctx.db).find(env.ctx.company_id, id);
  if (!found) return books::storage(found.error());
  if (!*found) return domain::not_found();
  return std::move(**found);
}

outcome<db::receipt_record> create_receipt(sales_env& env, const json& body) {
  auto& ctx = env.ctx;
  http::field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  db::receipt_record r;
  const auto given = f.id("id");
  const auto customer = f.id("customer_id");
  if (!customer && !f.failed("customer_id")) f.fail("customer_id", "اختر العميل");
  r.invoice_id = f.id("invoice_id");
  const auto amount = f.thousandths("amount", false, 1, domain::max_amount_fils);
  if (!amount && !f.failed("amount")) f.fail("amount", "أدخل المبلغ");
  r.payment_method = f.one_of("payment_method", {"cash", "bank_transfer", "cliq", "card", "cheque"}).value_or("cash");
  if (r.payment_method == "cheque") f.fail("payment_method", "الشيك يُستلم من صفحة الشيكات");
  const std::string today = domain::today_iso(ctx.now);
  r.payment_date = f.date("payment_date").value_or(today);
  if (r.payment_date > today) f.fail("payment_date", "التاريخ بعد اليوم");
  const auto account = f.id("cash_account_id");
  if (!account && !f.failed("cash_account_id")) f.fail("cash_account_id", "اختر الصندوق أو الحساب");
  r.reference_number = f.text("reference_number", 100);
  r.notes = f.text("notes", 2000);
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  auto c = db::parties_repository(ctx.db).find_customer(ctx.company_id, *customer);
  if (!c) return books::storage(c.error());
  if (!*c) return domain::invalid_fields({{"customer_id", "العميل غير موجود"}});
  auto t = db::treasury_repository(ctx.db).find(ctx.company_id, *account, false);
  if (!t) return books::storage(t.error());
  const std::string kind = r.payment_method == "cash" ? "cash" : "bank";
  if (!*t || !(*t)->is_active || (*t)->kind != kind)
    return domain::invalid_fields({{"cash_account_id", "اختر الصندوق أو الحساب"}});
  if (r.invoice_id) {
    auto inv = db::invoices_repository(ctx.db).find(ctx.company_id, *r.invoice_id, false);
    if (!inv) return books::storage(inv.error());
    if (!*inv || (*inv)->customer_id != *customer || (*inv)->type == "credit_note" ||
        ((*inv)->status != "issued" && (*inv)->status != "sent"))
      return domain::invalid_fields({{"invoice_id", "اختر فاتورة صادرة لهذا العميل"}});
    const std::int64_t left = db::remaining_of(**inv);
    if (*amount > left)
      return domain::invalid_fields({{"amount", "المبلغ أكبر من المتبقي على الفاتورة (" + domain::thousandths_text(left) + ")"}});
  }
  if (given) {
    auto existing = db::receipts_repository(ctx.db).find(ctx.company_id, *given);
    if (!existing) return books::storage(existing.error());
    if (*existing) return domain::idempotency_conflict();
    r.id = *given;
  } else if (auto id = crypto::random_uuid()) {
    r.id = *id;
  } else {
    return domain::internal_error();
  }
  r.company_id = ctx.company_id;
  r.customer_id = *customer;
  r.amount = *amount;
  r.cash_account_id = *account;
  auto number = books::take_number(ctx, "receipt", r.payment_date);
  if (!number) return number.error();
  r.reference = number->reference;
  books::customer_receipt_doc doc{r.id, r.reference, r.payment_date, "", r.customer_id, (*t)->account_id, r.amount};
  auto entry = books::post(ctx, books::customer_receipt_posting(doc));
  if (!entry) return entry.error();
  r.entry_id = entry->id;
  r.created_at = ctx.now;
  if (!ctx.user_id.empty()) r.created_by = ctx.user_id;
  if (auto w = db::receipts_repository(ctx.db).insert(r); !w) return books::storage(w.error());
  if (r.invoice_id)
    if (auto p = refresh_paid(ctx, *r.invoice_id); !p) return p.error();
  return load_receipt(env, r.id);
}

outcome<db::receipt_record> cancel_receipt(sales_env& env, const std::string& id, const std::string& reason) {
  auto& ctx = env.ctx;
  auto r = load_receipt(env, id);
  if (!r) return r.error();
  if (r->status == "cancelled") return r;
  auto t = db::treasury_repository(ctx.db).find(ctx.company_id, r->cash_account_id);
  if (!t) return books::storage(t.error());
  if (*t)
    if (auto g = books::guard_money_out(ctx, **t, r->amount, env.confirm_negative); !g) return g.error();
  auto undone = books::reverse_source(ctx, "receipt", r->id, {domain::today_iso(ctx.now), "receipt_cancellation", ""});
  if (!undone) return undone.error();
  if (auto w = db::receipts_repository(ctx.db).mark_cancelled(ctx.company_id, id, reason, ctx.now); !w)
    return books::storage(w.error());
  if (r->invoice_id)
    if (auto p = refresh_paid(ctx, *r->invoice_id); !p) return p.error();
  return load_receipt(env, id);
}

json receipt_json(const db::receipt_record& r) {
  const auto opt = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
  return {{"id", r.id},
          {"voucher_reference", r.reference},
          {"display_ref", r.reference},
          {"customer", {{"id", r.customer_id}, {"name", r.customer_name}}},
          {"customer_id", r.customer_id},
          {"invoice_id", opt(r.invoice_id)},
          {"invoice", r.invoice_id ? json{{"id", *r.invoice_id}, {"invoice_reference", opt(r.invoice_reference)}} : json(nullptr)},
          {"amount", domain::thousandths_json(r.amount)},
          {"payment_method", r.payment_method},
          {"payment_date", r.payment_date},
          {"cash_account", {{"id", r.cash_account_id}}},
          {"reference_number", opt(r.reference_number)},
          {"notes", opt(r.notes)},
          {"status", r.status},
          {"cancelled_at", r.cancelled_at ? json(iso_utc(*r.cancelled_at)) : json(nullptr)},
          {"created_at", iso_utc(r.created_at)}};
}

}  // namespace qalamor::server::sales
