/*
 * Turns a per-company counter and a format into document references. Taking and previewing follow
 * the same path: the type is looked up in a fixed table, the stored sequence row supplies the
 * counter and perhaps a custom format, and the document's date goes into the formatting. A preview
 * leaves the counter alone, while a settings change saves rows only after every requested change
 * has passed its checks.
 */
#include "books/numbering.hpp"

#include "db/numbering_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/number_format.hpp"

namespace qalamor::server::books {
namespace {

// The order here is also the order of the numbering settings answer. find_doc_type and
// numbering_settings hand out pointers into this table, so it must keep static storage.
constexpr doc_type types[] = {
    {"invoice", "فواتير المبيعات", "INV-{YYYY}-{SEQ}", true, true, true},
    {"credit_note", "الإشعارات الدائنة", "CN-{YYYY}-{SEQ}", true, true, true},
    {"receipt", "سندات القبض", "RV-{YYYY}-{SEQ}", true, true, true},
    {"quote", "عروض الأسعار", "QT-{YYYY}-{SEQ}", true, false, true},
    {"pos", "إيصالات نقاط البيع", "POS-{SEQ5}", true, true, true},
    {"purchase", "فواتير الشراء", "PUR-{YYYY}-{SEQ}", false, false, true},
    {"expense", "المصاريف", "EXP-{YYYY}-{SEQ}", false, false, true},
    {"supplier_payment", "سندات الصرف", "PV-{YYYY}-{SEQ}", false, false, true},
    {"journal_entry", "القيود", "{SEQ}", false, false, false},
    {"treasury_transfer", "التحويلات", "TRF-{YYYY}-{SEQ}", false, false, false},
    {"opening_balance", "الأرصدة الافتتاحية", "OB-{SEQ4}", false, false, false},
    {"supplier_code", "رموز الموردين", "SUP-{SEQ4}", false, false, false},
};

// A date that does not parse falls back to the day of ctx.now instead of failing the request.
std::chrono::year_month_day date_or_today(context& ctx, std::string_view date) {
  if (auto d = domain::parse_iso_date(date)) return *d;
  return *domain::parse_iso_date(domain::today_iso(ctx.now));
}

// No stored row and a row without a format both mean the table's default.
std::string format_of(const doc_type& t, const std::optional<db::sequence_record>& s) {
  return s && s->format ? *s->format : std::string(t.default_format);
}

}  // namespace

std::span<const doc_type> doc_types() { return types; }

const doc_type* find_doc_type(std::string_view type) {
  for (const auto& t : types)
    if (t.type == type) return &t;
  return nullptr;
}

outcome<number_taken> take_number(context& ctx, std::string_view type, std::string_view date) {
  const doc_type* t = find_doc_type(type);
  if (!t) return domain::internal_error();
  // The row that comes back holds the number just taken in next_value, so it is used as it stands;
  // adjusting it by one here would put the reference out of step with the counter.
  auto taken = db::numbering_repository(ctx.db).take(ctx.company_id, type, ctx.now);
  if (!taken) return storage(taken.error());
  return number_taken{taken->next_value, domain::format_document_number(format_of(*t, *taken), taken->next_value,
                                                                        date_or_today(ctx, date))};
}

outcome<number_taken> preview_number(context& ctx, std::string_view type, std::string_view date) {
  const doc_type* t = find_doc_type(type);
  if (!t) return domain::internal_error();
  auto current = db::numbering_repository(ctx.db).find(ctx.company_id, type);
  if (!current) return storage(current.error());
  // Without a row the first number is 1. numbering_settings and change_numbering assume the same
  // start, so the three must change together.
  const std::int64_t next = *current ? (*current)->next_value : 1;
  return number_taken{next, domain::format_document_number(format_of(*t, *current), next, date_or_today(ctx, date))};
}

outcome<std::vector<numbering_setting>> numbering_settings(context& ctx) {
  auto stored = db::numbering_repository(ctx.db).list(ctx.company_id);
  if (!stored) return storage(stored.error());
  const auto today = domain::today_iso(ctx.now);
  std::vector<numbering_setting> out;
  for (const auto& t : types) {
    if (!t.listed) continue;
    // Stays empty for a listed type that has no row yet; the type is still answered, with next 1
    // and its default format.
    std::optional<db::sequence_record> s;
    for (const auto& r : *stored)
      if (r.doc_type == t.type) s = r;
    const std::int64_t next = s ? s->next_value : 1;
    out.push_back({&t, s ? s->format : std::nullopt, next,
                   domain::format_document_number(format_of(t, s), next, *domain::parse_iso_date(today))});
  }
  return out;
}

outcome<std::vector<numbering_setting>> change_numbering(context& ctx, const numbering_command& cmd) {
  if (!cmd.errors.empty()) return domain::invalid_fields(cmd.errors);
  db::numbering_repository repo(ctx.db);
  domain::field_errors errors;
  std::vector<db::sequence_record> changes;
  for (const auto& change : cmd.changes) {
    auto e = change.errors;
    // An unlisted type adds only its reading errors and is never looked up in storage.
    if (!change.type) {
      errors.insert(errors.end(), e.begin(), e.end());
      continue;
    }
    auto current = repo.find(ctx.company_id, change.key);
    if (!current) return storage(current.error());
    // Starting from the stored row keeps whatever the request left out. A format sent without a
    // value clears the custom one.
    db::sequence_record next = *current ? **current : db::sequence_record{change.key, std::nullopt, 1};
    if (change.format.sent) next.format = change.format.value;
    if (change.next) {
      const std::int64_t stored_next = *current ? (*current)->next_value : 1;
      // With 42 stored, 41 is refused, 42 changes nothing and 50 skips 42 to 49.
      if (*change.next < stored_next)
        e.push_back({change.key + ".next", "الترقيم لا يرجع للخلف حتى لا يتكرر رقم فاتورة أُرسلت للفوترة الإلكترونية."});
      else next.next_value = *change.next;
    }
    errors.insert(errors.end(), e.begin(), e.end());
    changes.push_back(std::move(next));
  }
  // One bad change stops the whole request before the first save, so the good ones are not stored
  // either.
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  for (const auto& c : changes)
    if (auto r = repo.save(ctx.company_id, c, ctx.now); !r) return storage(r.error());
  return numbering_settings(ctx);
}

}  // namespace qalamor::server::books
