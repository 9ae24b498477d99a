/*
 * Keeps the list of periods a service is sold for, and turns invoice lines into customer
 * subscriptions that run for one of them. A period's name, length and price are copied into the
 * subscription when it is made. Both operations establish what they work on, a service or a sales
 * invoice with a customer, before they answer the errors found while reading the request.
 * Subscriptions are handled line by line: line errors are gathered and answered together, while a
 * storage error ends the work at once.
 */
#include "sales/subscriptions.hpp"

#include <algorithm>

#include "common/crypto.hpp"
#include "db/catalog_repository.hpp"
#include "domain/calendar_date.hpp"

namespace qalamor::server::sales {

using books::outcome;

namespace {

// The order of the tests matters, since multiples of 12 are also multiples of 3. 12 and 24 months
// give "yearly", 3 and 6 "quarterly", and what is left, such as 1 or 5, "monthly".
std::string cycle_of(std::int64_t months) {
  if (months % 12 == 0) return "yearly";
  if (months % 3 == 0) return "quarterly";
  return "monthly";
}

}  // namespace

outcome<std::vector<db::service_period_record>> set_service_periods(books::context& ctx, const std::string& product_id,
                                                                    const service_periods_command& cmd) {
  auto product = db::catalog_repository(ctx.db).find_product(ctx.company_id, product_id);
  if (!product) return books::storage(product.error());
  if (!*product) return domain::not_found();
  if ((*product)->type != "service")
    return domain::invalid_fields({{"periods", "فترات الاشتراك للخدمات فقط (لا المنتجات)"}});
  if (!cmd.errors.empty()) return domain::invalid_fields(cmd.errors);
  std::vector<db::service_period_record> periods;
  for (std::size_t i = 0; i < cmd.periods.size(); ++i) {
    const auto& sent = cmd.periods[i];
    db::service_period_record p;
    // A sent id is kept, so an existing period can hold on to its identity when the list is
    // replaced; otherwise a random one is made.
    if (sent.id) p.id = *sent.id;
    else if (auto made = crypto::random_uuid()) p.id = *made;
    else return domain::internal_error();
    p.company_id = ctx.company_id;
    p.product_id = product_id;
    // The order of the sent list becomes the stored position, counted from 0.
    p.position = static_cast<std::int64_t>(i);
    p.name = sent.name;
    p.duration_months = sent.duration_months;
    p.price = sent.price;
    p.is_active = sent.is_active;
    periods.push_back(std::move(p));
  }
  // Replaces the product's whole list in one call, after every record has been built, so a failed
  // id leaves the stored periods untouched.
  if (auto w = db::subscriptions_repository(ctx.db).replace_periods(ctx.company_id, product_id, periods); !w)
    return books::storage(w.error());
  auto stored = db::subscriptions_repository(ctx.db).periods_of(ctx.company_id, product_id);
  if (!stored) return books::storage(stored.error());
  return std::move(*stored);
}

outcome<subscriptions_made> subscriptions_from_invoice(sales_env& env, const std::string& invoice_id,
                                                       const subscriptions_command& cmd) {
  auto& ctx = env.ctx;
  auto inv = load_invoice(env, invoice_id);
  if (!inv) return inv.error();
  if (inv->type != "standard" || !inv->customer_id)
    return domain::business_rule("NO_SUBSCRIPTIONS", "الاشتراكات تُنشأ من فاتورة مبيعات لعميل.");
  if (!cmd.errors.empty()) return domain::invalid_fields(cmd.errors);
  db::subscriptions_repository repo(ctx.db);
  db::catalog_repository catalog(ctx.db);
  subscriptions_made out;
  domain::field_errors errors;
  for (std::size_t i = 0; i < cmd.lines.size(); ++i) {
    const auto& line = cmd.lines[i];
    // Errors found while reading the line stand in for the checks below, and the loop goes on so
    // that later lines are checked too.
    if (!line.errors.empty()) {
      errors.insert(errors.end(), line.errors.begin(), line.errors.end());
      continue;
    }
    // Errors name the line by its index in the request, as in "lines[0].product_id".
    const std::string prefix = "lines[" + std::to_string(i) + "].";
    const bool on_invoice = std::any_of(inv->lines.begin(), inv->lines.end(),
                                        [&](const auto& l) { return l.product_id == line.product_id; });
    auto product = catalog.find_product(ctx.company_id, line.product_id);
    if (!product) return books::storage(product.error());
    // A product that is missing, not on the invoice or not a service gets the same answer.
    if (!on_invoice || !*product || (*product)->type != "service") {
      errors.push_back({prefix + "product_id", "الخدمة ليست من بنود الفاتورة"});
      continue;
    }
    auto periods = repo.periods_of(ctx.company_id, line.product_id);
    if (!periods) return books::storage(periods.error());
    // Only an active period of this very product matches; an inactive one is refused like an
    // unknown one.
    const auto period = std::find_if(periods->begin(), periods->end(),
                                     [&](const auto& p) { return p.id == line.period_id && p.is_active; });
    if (period == periods->end()) {
      errors.push_back({prefix + "period_id", "الفترة غير متاحة لهذه الخدمة"});
      continue;
    }
    // Looked up for each line after the inserts of earlier ones, which keeps one subscription per
    // service and invoice. Sending the request again therefore reports the subscription under
    // existing and makes no second one.
    auto already = repo.for_invoice_product(ctx.company_id, invoice_id, line.product_id);
    if (!already) return books::storage(already.error());
    if (*already) {
      out.existing.push_back(std::move(**already));
      continue;
    }
    db::subscription_record s;
    auto id = crypto::random_uuid();
    if (!id) return domain::internal_error();
    s.id = *id;
    s.company_id = ctx.company_id;
    s.customer_id = *inv->customer_id;
    s.product_id = line.product_id;
    s.invoice_id = invoice_id;
    s.period_id = period->id;
    // The Arabic product name is preferred, with the other name used when it is empty; the
    // period's name follows after " - ".
    s.name = ((*product)->name_ar.empty() ? (*product)->name : (*product)->name_ar) + " - " + period->name;
    s.duration_months = period->duration_months;
    s.billing_cycle = cycle_of(period->duration_months);
    s.start_date = inv->issue_date;
    s.end_date = domain::shift_months(inv->issue_date, static_cast<int>(period->duration_months));
    s.price = period->price;
    s.created_at = s.updated_at = ctx.now;
    if (auto w = repo.insert(s); !w) return books::storage(w.error());
    out.created.push_back(std::move(s));
  }
  // One bad line refuses the whole request, even when other lines were already handled, and the
  // lists in out are then not returned.
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  return out;
}

}  // namespace qalamor::server::sales
