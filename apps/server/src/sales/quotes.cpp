#include "sales/quotes.hpp"

#include "books/numbering.hpp"
#include "common/crypto.hpp"
#include "common/time_text.hpp"
#include "db/parties_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"
#include "sales/document_lines.hpp"
#include "sales/repricing.hpp"

namespace qalamor::server::sales {
namespace {

using books::outcome;

std::string today(const sales_env& env) { return domain::today_iso(env.ctx.now); }

json opt(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }

// The fields of a quote body onto `q`; a change reads only what it sends.
outcome<void> apply_fields(sales_env& env, db::quote_record& q, const json& body, bool creating) {
  http::field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  const auto sent = [&](const char* name) { return creating || f.has(name); };
  if (sent("customer_id")) q.customer_id = f.id("customer_id").value_or("");
  if (sent("issue_date")) q.issue_date = f.date("issue_date").value_or(today(env));
  if (sent("expiry_date")) q.expiry_date = f.date("expiry_date");
  if (sent("notes")) q.notes = f.text("notes", 2000);
  if (sent("terms_conditions")) q.terms_conditions = f.text("terms_conditions", 4000);
  domain::field_errors errors = f.take_errors();
  if (q.customer_id.empty() && std::none_of(errors.begin(), errors.end(), [](const auto& e) { return e.path == "customer_id"; }))
    errors.push_back({"customer_id", "اختر العميل"});
  if (!q.customer_id.empty()) {
    auto c = db::parties_repository(env.ctx.db).find_customer(env.ctx.company_id, q.customer_id);
    if (!c) return books::storage(c.error());
    if (!*c) errors.push_back({"customer_id", "العميل غير موجود"});
  }
  if (!q.expiry_date) q.expiry_date = domain::shift_days(q.issue_date, 30);
  else if (*q.expiry_date < q.issue_date) errors.push_back({"expiry_date", "تاريخ الانتهاء قبل تاريخ العرض"});
  std::optional<discount> document;
  if (f.has("invoice_discount")) document = read_document_discount(f.raw("invoice_discount"), errors);
  else document = stored_discount(q.discount_type, q.discount_value);
  std::vector<sent_line> lines;
  const bool repricing = creating || f.has("lines") || f.has("invoice_discount");
  if (creating || f.has("lines")) lines = read_lines(f.raw("lines"), errors);
  else if (repricing) lines = sent_lines_of(q.lines);
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  if (repricing) return reprice(env.ctx, env.company, q, std::move(lines), document);
  return ok;
}

domain::refusal rule(std::string reason, std::string text) { return domain::business_rule(std::move(reason), std::move(text)); }

}  // namespace

outcome<db::quote_record> load_quote(sales_env& env, const std::string& id) {
  auto found = db::quotes_repository(env.ctx.db).find(env.ctx.company_id, id);
  if (!found) return books::storage(found.error());
  if (!*found) return domain::not_found();
  return std::move(**found);
}

outcome<db::quote_record> create_quote(sales_env& env, const json& body) {
  if (auto p = company_incomplete(env.company)) return *p;
  http::field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  const auto given = f.id("id");
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  db::quotes_repository repo(env.ctx.db);
  db::quote_record q;
  if (given) {
    auto existing = repo.find(env.ctx.company_id, *given);
    if (!existing) return books::storage(existing.error());
    if (*existing) return domain::idempotency_conflict();
    q.id = *given;
  } else if (auto id = crypto::random_uuid()) {
    q.id = *id;
  } else {
    return domain::internal_error();
  }
  auto token = crypto::random_uuid();
  if (!token) return domain::internal_error();
  q.uuid = *token;
  q.company_id = env.ctx.company_id;
  q.issue_date = today(env);
  if (auto a = apply_fields(env, q, body, true); !a) return a.error();
  auto number = books::take_number(env.ctx, "quote", q.issue_date);
  if (!number) return number.error();
  q.number = number->sequence;
  q.reference = number->reference;
  q.created_at = q.updated_at = env.ctx.now;
  if (!env.who.user_id.empty()) q.created_by = env.who.user_id;
  if (auto w = repo.insert(q); !w) return books::storage(w.error());
  return load_quote(env, q.id);
}

outcome<db::quote_record> change_quote(sales_env& env, const std::string& id, const json& body) {
  auto q = load_quote(env, id);
  if (!q) return q.error();
  if (q->status == "converted") return rule("QUOTE_CONVERTED", "العرض محوّل إلى فاتورة");
  if (auto a = apply_fields(env, *q, body, false); !a) return a.error();
  q->updated_at = env.ctx.now;
  if (auto w = db::quotes_repository(env.ctx.db).update(*q); !w) return books::storage(w.error());
  return load_quote(env, id);
}

outcome<db::quote_record> set_quote_status(sales_env& env, const std::string& id, const std::string& status) {
  auto q = load_quote(env, id);
  if (!q) return q.error();
  const std::string now = db::quote_display_status(*q, today(env));
  const bool allowed = (now == "draft" && status == "sent") || (now == "sent" && status == "accepted") ||
                       ((now == "sent" || now == "expired") && status == "rejected") ||
                       (now == "rejected" && status == "draft");
  if (now == status) return q;
  if (!allowed) {
    if (status == "converted") return rule("QUOTE_TRANSITION", "يُحوَّل العرض إلى فاتورة من «تحويل إلى فاتورة».");
    return rule("QUOTE_TRANSITION", "لا ينتقل العرض من هذه الحالة إلى الحالة المطلوبة.");
  }
  q->status = status;
  q->updated_at = env.ctx.now;
  if (auto w = db::quotes_repository(env.ctx.db).update(*q); !w) return books::storage(w.error());
  return load_quote(env, id);
}

outcome<json> convert_quote(sales_env& env, const std::string& id, const std::string& invoice_id) {
  auto q = load_quote(env, id);
  if (!q) return q.error();
  const auto answer = [&](const db::invoice_record& inv) {
    return json{{"invoice", {{"id", inv.id}, {"invoice_reference", inv.reference ? json(*inv.reference) : json(nullptr)}}},
                {"quote_id", q->id}};
  };
  if (q->status == "converted") {
    // The convert sent again: the invoice it made, once.
    if (q->converted_invoice_id == invoice_id) {
      auto inv = load_invoice(env, invoice_id);
      if (!inv) return inv.error();
      json out = answer(*inv);
      out["replayed"] = true;
      return out;
    }
    return rule("QUOTE_CONVERTED", "العرض محوّل إلى فاتورة من قبل.");
  }
  if (db::quote_display_status(*q, today(env)) != "accepted")
    return rule("QUOTE_NOT_ACCEPTED", "يُحوَّل العرض بعد أن يقبله العميل — علّمه مقبولاً أولاً.");
  auto inv = draft_from_lines(env, {invoice_id, q->customer_id, q->lines, stored_discount(q->discount_type, q->discount_value),
                                    q->notes, q->id});
  if (!inv) return inv.error();
  q->status = "converted";
  q->converted_invoice_id = invoice_id;
  q->updated_at = env.ctx.now;
  if (auto w = db::quotes_repository(env.ctx.db).update(*q); !w) return books::storage(w.error());
  json out = answer(*inv);
  out["replayed"] = false;
  return out;
}

outcome<void> delete_quote(sales_env& env, const std::string& id) {
  auto q = load_quote(env, id);
  if (!q) return q.error();
  if (q->status != "draft")
    return rule("NOT_A_DRAFT", "تُحذف المسودة فقط. العرض المرسل لا يُحذف — يُعلَّم مرفوضاً.");
  if (auto w = db::quotes_repository(env.ctx.db).remove(env.ctx.company_id, id); !w) return books::storage(w.error());
  return ok;
}

outcome<json> quote_json(sales_env& env, const db::quote_record& q, bool with_lines) {
  const auto money = [](std::int64_t v) { return domain::thousandths_json(v); };
  json out{{"id", q.id},
           {"uuid", q.uuid},
           {"quote_number", std::to_string(q.number)},
           {"quote_reference", q.reference},
           {"status", db::quote_display_status(q, today(env))},
           {"stage", q.status},
           {"issue_date", q.issue_date},
           {"expiry_date", opt(q.expiry_date)},
           {"customer_id", q.customer_id},
           {"notes", opt(q.notes)},
           {"terms_conditions", opt(q.terms_conditions)},
           {"invoice_discount", discount_json(q.discount_type, q.discount_value)},
           {"gross", money(q.gross)},
           {"discount_amount", money(q.line_discount + q.invoice_discount)},
           {"subtotal", money(q.subtotal)},
           {"tax_amount", money(q.tax)},
           {"total", money(q.total)},
           {"currency", env.company.profile.currency.empty() ? "JOD" : env.company.profile.currency},
           {"converted_invoice", nullptr},
           {"created_at", iso_utc(q.created_at)},
           {"updated_at", iso_utc(q.updated_at)}};
  auto c = db::parties_repository(env.ctx.db).find_customer(env.ctx.company_id, q.customer_id);
  if (!c) return books::storage(c.error());
  out["customer"] = *c ? json{{"id", (*c)->id}, {"name", (*c)->name}, {"phone", opt((*c)->phone)},
                              {"tax_number", opt((*c)->tax_number)}, {"address", opt((*c)->address)},
                              {"city", opt((*c)->city)}, {"country_code", (*c)->country_code}}
                       : json(nullptr);
  out["customer_name"] = *c ? json((*c)->name) : json(nullptr);
  if (q.converted_invoice_id) {
    auto inv = db::invoices_repository(env.ctx.db).find(env.ctx.company_id, *q.converted_invoice_id, false);
    if (!inv) return books::storage(inv.error());
    out["converted_invoice"] = {{"id", *q.converted_invoice_id},
                                {"invoice_reference", *inv && (*inv)->reference ? json(*(*inv)->reference) : json(nullptr)}};
  }
  out["share_url"] = !env.public_web_url.empty() && q.status != "draft" ? json(env.public_web_url + "/view/quote/" + q.uuid)
                                                                         : json(nullptr);
  if (with_lines) {
    json lines = json::array();
    for (const auto& l : q.lines) lines.push_back(line_json(l));
    out["lines"] = std::move(lines);
  }
  return out;
}

}  // namespace qalamor::server::sales
