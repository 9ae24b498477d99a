/*
 * Decides whether a date falls in the closed part of a company's books and words the refusal.
 * ensure_open reads the closing date and guards a write, while period_lock_json takes a closing
 * date already read and only reports; both use the same message.
 */
#include "books/period_lock.hpp"

#include "db/books_settings_repository.hpp"
#include "domain/calendar_date.hpp"

namespace qalamor::server::books {
namespace {

std::string lock_message(std::string_view date, std::string_view closed) {
  return "التاريخ " + domain::dmy(date) + " داخل سنة مالية مقفلة (الدفاتر مقفلة حتى " + domain::dmy(closed) +
         "). اختر تاريخاً بعدها، أو اطلب من المالك إعادة فتح السنة.";
}

}  // namespace

outcome<std::optional<std::string>> closed_through(context& ctx) {
  auto s = db::books_settings_repository(ctx.db).get(ctx.company_id);
  if (!s) return storage(s.error());
  return s->closed_through;
}

domain::refusal period_locked(std::string_view date, std::string_view closed) {
  domain::refusal p = domain::business_rule("PERIOD_LOCKED", lock_message(date, closed));
  p.with("closed_through", std::string(closed));
  p.with("date", std::string(date));
  return p;
}

outcome<void> ensure_open(context& ctx, std::string_view date) {
  auto closed = closed_through(ctx);
  if (!closed) return closed.error();
  // Dates in yyyy-mm-dd form sort as text in calendar order. The closing day itself is locked:
  // closed through 2024-12-31, that day is refused and 2025-01-01 passes.
  if (*closed && std::string_view(**closed) >= date) return period_locked(date, **closed);
  return ok;
}

json period_lock_json(const std::vector<std::string>& dates, const std::optional<std::string>& closed) {
  json out{{"locked", false}, {"message_ar", nullptr}, {"closed_through", closed ? json(*closed) : json(nullptr)}};
  if (!closed) return out;
  for (const auto& d : dates) {
    // The format check comes first because comparing an incomplete date as text would mean
    // nothing. The first locked date sets the message and ends the search.
    if (!domain::is_iso_date(d) || d > *closed) continue;
    out["locked"] = true;
    out["message_ar"] = lock_message(d, *closed);
    break;
  }
  return out;
}

}  // namespace qalamor::server::books
