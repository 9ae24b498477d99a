/*
 * Turns figures already read from the books into the dashboard's JSON answer, and checks the two
 * request parameters that shape it. The period and block parsers come first and yield either a
 * value or field errors; their results then go, with the books and the member's rights, to the
 * function that builds the whole answer. One table ties each block name to its permission, and
 * both the accepted names and the rights check read it. Period totals and aging sums go through an
 * accumulator that notices overflow, so a sum that does not fit is dropped rather than shown
 * wrong.
 */
#include "domain/dashboard.hpp"

#include <algorithm>

#include "common/text.hpp"
#include "domain/amman_calendar.hpp"
#include "domain/money.hpp"

namespace qalamor::server::domain {
namespace {

using namespace std::chrono;

// Row order in the table below is the order of dashboard_block_names. A new row also needs a
// branch in block(): without one the name is accepted, but block() gives null and the answer
// silently lacks it.
struct block_rule {
  std::string_view name;
  std::string_view permission;
};
// Cash is the cash boxes and banks; receivables and debtors come from the books, ages and
// overdue amounts from the open invoices, e-invoicing from the documents sent.
constexpr block_rule block_rules[] = {
    {"cash", "accounting.view"},      {"receivables", "invoices.view"}, {"aging", "invoices.view"},
    {"top_debtors", "invoices.view"}, {"low_stock", "inventory.view"},  {"einvoicing", "invoices.view"},
};

// Also used for quantities, since those are kept in thousandths just like fils.
json money(std::int64_t fils) { return domain::thousandths_json(fils); }

// A sum that says when it no longer fits; a figure that does not fit is left out.
struct total {
  std::int64_t value = 0;
  bool fits = true;
  // After an overflow `value` holds a wrapped number and the && stops further additions, so check
  // `fits` before reading `value`.
  void add(std::int64_t v) { fits = fits && !__builtin_add_overflow(value, v, &value); }
};

bool posted(const dashboard_state_count& s) { return s.status == "issued" || s.status == "sent"; }

// An absent text becomes an explicit null, so the key stays in the object.
json opt(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }

// Builds one block without checking rights; dashboard_json does that before calling. Null means
// nothing to show, either for an unknown name or for aging sums that overflow, and the caller then
// leaves the block out.
json block(std::string_view name, const company_record& company, const dashboard_books& books) {
  if (name == "cash") return {{"total", money(books.cash_total)}, {"accounts", books.cash_accounts}};
  if (name == "receivables" || name == "aging") {
    // Receivables and aging share these sums, so the overdue figure of one agrees with the late
    // columns of the other.
    total current, d30, d60, d90, over90;
    for (const auto& o : books.open) {
      current.add(o.current);
      d30.add(o.days30);
      d60.add(o.days60);
      d90.add(o.days90);
      over90.add(o.over90);
    }
    if (name == "aging") {
      // Aging is all or nothing: one column that does not fit drops the whole block, as the
      // columns are read together.
      if (!(current.fits && d30.fits && d60.fits && d90.fits && over90.fits)) return nullptr;
      return {{"current", money(current.value)},
              {"days30", money(d30.value)},
              {"days60", money(d60.value)},
              {"days90", money(d90.value)},
              {"over90", money(over90.value)}};
    }
    total late;
    for (const auto* t : {&d30, &d60, &d90, &over90}) late.add(t->value);
    json r = {{"total", money(books.receivables_total)}};
    // `late` may have been fed a wrapped column, so its own flag is not enough and the four late
    // columns are checked too. Columns of 10, 20, 0 and 5 give 35 overdue; `current` is not late
    // and plays no part.
    if (late.fits && d30.fits && d60.fits && d90.fits && over90.fits) r["overdue"] = money(late.value);
    r["customers"] = books.debtors;
    return r;
  }
  if (name == "top_debtors") {
    json rows = books.top_debtors;
    for (auto& row : rows) {
      // Starts again for each debtor. Open entries without a customer id match no row, and several
      // entries of one customer add up.
      total late;
      for (const auto& o : books.open)
        if (o.customer_id && row.value("customer_id", "") == *o.customer_id)
          for (const auto v : {o.days30, o.days60, o.days90, o.over90}) late.add(v);
      if (late.fits) row["overdue"] = money(late.value);
    }
    return rows;
  }
  if (name == "low_stock") return {{"items", books.low_stock_items}, {"count", books.low_stock_count}};
  if (name == "einvoicing") {
    std::int64_t approved = 0, submitted = 0, rejected = 0, not_submitted = 0;
    for (const auto& s : books.states) {
      // A cancelled document counts nowhere here, even if it was rejected; attention() skips it
      // too, so both show the same number of rejections.
      if (s.status == "cancelled") continue;
      // A state outside these four adds to no count. "not_submitted" also asks for a posted
      // document, so drafts are not shown as waiting to be sent.
      if (s.jofotara_status == "approved") approved += s.count;
      else if (s.jofotara_status == "submitted") submitted += s.count;
      else if (s.jofotara_status == "rejected") rejected += s.count;
      else if (s.jofotara_status == "not_submitted" && posted(s)) not_submitted += s.count;
    }
    json last = nullptr;
    if (books.last_rejected)
      last = {{"id", books.last_rejected->id},
              {"reference", opt(books.last_rejected->reference)},
              {"reason", opt(books.last_rejected->reason)}};
    return {{"connected", company.jofotara_linked},
            {"approved", approved},
            {"submitted", submitted},
            {"rejected", rejected},
            {"not_submitted", not_submitted},
            {"last_rejected", last}};
  }
  return nullptr;
}

// Documents JoFotara turned down wait to be corrected and sent again.
json attention(const dashboard_books& books) {
  std::int64_t rejected = 0;
  for (const auto& s : books.states)
    if (s.status != "cancelled" && s.jofotara_status == "rejected") rejected += s.count;
  json items = json::array();
  if (rejected == 0) return items;
  json item = {{"kind", "einv_rejected"}, {"tone", "danger"}, {"title", "مستندات رفضتها الفوترة الوطنية"}};
  // A single rejection links straight to its document. With several, or when the count is one but
  // no record was read, the item falls back to the count and the list.
  if (rejected == 1 && books.last_rejected) {
    const auto& last = *books.last_rejected;
    item["detail"] = last.reference.value_or("") + (last.reason ? " — " + *last.reason : std::string());
    item["action"] = {{"label", "افتح المستند"}, {"href", "/invoices/" + last.id}};
  } else {
    item["detail"] = "تنتظر التصحيح وإعادة الإرسال: " + std::to_string(rejected);
    item["action"] = {{"label", "عرض المسودات"}, {"href", "/invoices?status=draft"}};
  }
  items.push_back(std::move(item));
  return items;
}

// The period's sales and collections from the days; a sum that does not fit is left out.
void period_figures(json& data, const dashboard_books& books) {
  total sales, invoices, collected, receipts;
  for (const auto& d : books.sales_days) {
    sales.add(d.sales);
    invoices.add(d.invoices);
    collected.add(d.settled);
    receipts.add(d.settled_count);
  }
  // Receipts join the same totals as amounts settled at issue: 30 settled and 20 received give 50
  // collected.
  for (const auto& d : books.receipt_days) {
    collected.add(d.amount);
    receipts.add(d.count);
  }
  // Total and count stand or fall together, so an overflow in either removes the whole figure.
  if (sales.fits && invoices.fits) data["sales"] = {{"total", money(sales.value)}, {"count", invoices.value}};
  if (collected.fits && receipts.fits)
    data["collections"] = {{"total", money(collected.value)}, {"count", receipts.value}};
}

}  // namespace

result<dashboard_period, field_errors> dashboard_period_of(std::string_view range, std::int64_t now) {
  // Trimming first makes a range of blanks count as empty and take the default.
  range = text::trim(range);
  if (range.empty()) range = default_dashboard_range;
  const year_month_day today = amman_day(now);
  dashboard_period p;
  p.range = std::string(range);
  p.to = today;
  // Both ends belong to the period, so seven days reach back six: a period ending on the 10th
  // starts on the 4th.
  if (range == "7days") p.from = year_month_day{sys_days{today} - days{6}};
  else if (range == "14days") p.from = year_month_day{sys_days{today} - days{13}};
  else if (range == "month") p.from = year_month_day{sys_days{today} - days{29}};
  else if (range == "year") p.from = year_month_day{today.year(), January, day{1}};
  else return field_errors{{"range", "الفترة غير معروفة: اختر 7days أو 14days أو month أو year"}};
  p.from_ms = amman_day_start(p.from);
  // The end instant is the start of the following day and is itself excluded. Going through
  // sys_days carries over month ends, so 31 January gives 1 February.
  p.until_ms = amman_day_start(year_month_day{sys_days{today} + days{1}});
  return p;
}

const std::vector<std::string_view>& dashboard_block_names() {
  // Built once on first call; the returned reference stays valid afterwards.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const auto& b : block_rules) v.push_back(b.name);
    return v;
  }();
  return names;
}

result<std::vector<std::string>, field_errors> dashboard_blocks_of(std::string_view list) {
  const auto& known = dashboard_block_names();
  std::vector<std::string> asked, unknown;
  std::string_view rest = list;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    // Without a further comma, substr takes all that remains, and the loop ends after this last
    // name.
    const auto name = text::trim(rest.substr(0, comma));
    // Empty pieces are skipped and repeats keep their first place: "cash,,aging,cash" asks for
    // cash, then aging.
    if (!name.empty()) {
      if (std::find(known.begin(), known.end(), name) == known.end()) unknown.emplace_back(name);
      else if (std::find(asked.begin(), asked.end(), name) == asked.end()) asked.emplace_back(name);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (!unknown.empty()) {
    std::string names;
    for (const auto& u : unknown) names += (names.empty() ? "" : "، ") + u;
    return field_errors{{"blocks", "أجزاء غير معروفة: " + names}};
  }
  // A list of only commas or blanks also ends up here and asks for every block.
  if (asked.empty()) asked.assign(known.begin(), known.end());
  return asked;
}

std::string_view dashboard_block_permission(std::string_view block) {
  for (const auto& b : block_rules)
    if (b.name == block) return b.permission;
  return {};
}

bool dashboard_has_sales(const member_rights& rights) { return can(rights, "invoices.view"); }

dashboard_invoice_counts dashboard_counts_of(const std::vector<dashboard_state_count>& states,
                                             const std::vector<dashboard_open_customer>& open) {
  // Paid is what is posted and neither open nor credited in full: the list's own order of
  // stages (credited, paid, overdue, partly paid, issued).
  dashboard_invoice_counts c;
  std::int64_t posted_invoices = 0, credited = 0;
  for (const auto& s : states) {
    if (s.status == "draft") c.draft += s.count;
    if (!posted(s)) continue;
    // Credit notes never enter the paid sum below. They count as issued only while their status is
    // "issued"; a "sent" one adds nothing.
    if (s.type == "credit_note") {
      if (s.status == "issued") c.issued += s.count;
      continue;
    }
    posted_invoices += s.count;
    credited += s.credited_in_full;
  }
  std::int64_t still_open = 0;
  for (const auto& o : open) {
    still_open += o.open;
    c.overdue += o.overdue;
    c.issued += o.issued;
  }
  // With 10 posted, 2 credited in full and 3 open, 5 are paid. The floor at zero keeps a negative
  // count off the screen if the two inputs disagree.
  c.paid = std::max<std::int64_t>(posted_invoices - credited - still_open, 0);
  return c;
}

// Walks the days once with a cursor in each list, so both lists must be sorted by day, ascending,
// with the day written as iso_date writes it. An entry out of order would be passed over and its
// day drawn too low.
json dashboard_series(const dashboard_period& period, const std::vector<dashboard_sales_day>& sales,
                      const std::vector<dashboard_receipts_day>& receipts) {
  json out = json::array();
  auto s = sales.begin();
  auto r = receipts.begin();
  for (sys_days d{period.from}; d <= sys_days{period.to}; d += days{1}) {
    const std::string day = iso_date(year_month_day{d});
    std::int64_t sold = 0, collected = 0;
    while (s != sales.end() && s->day < day) ++s;
    // A day without an entry keeps the zeros set above.
    if (s != sales.end() && s->day == day) {
      sold = s->sales;
      collected = s->settled;
    }
    while (r != receipts.end() && r->day < day) ++r;
    // A day whose collections do not fit is drawn without them.
    if (r != receipts.end() && r->day == day && __builtin_add_overflow(collected, r->amount, &collected)) collected = 0;
    out.push_back({{"date", day}, {"sales", money(sold)}, {"collections", money(collected)}});
  }
  return out;
}

// Two separate gates apply: the sales right opens the period figures, while each block is checked
// against its own permission.
json dashboard_json(const dashboard_period& period, const std::vector<std::string>& blocks,
                    const company_record& company, const member_rights& rights, const dashboard_books& books) {
  json data = json::object();
  if (dashboard_has_sales(rights)) {
    // Sales include tax, less credit notes; point-of-sale sales join them when the point of
    // sale keeps its documents here.
    data["attention"] = attention(books);
    period_figures(data, books);
    data["sales_series"] = dashboard_series(period, books.sales_days, books.receipt_days);
    json sellers = json::array();
    for (const auto& b : books.best_sellers)
      sellers.push_back(
          {{"product_id", b.product_id}, {"name", b.name}, {"qty", money(b.quantity)}, {"total", money(b.total)}});
    data["best_sellers"] = std::move(sellers);
    data["recent_documents"] = books.recent_documents;
    const auto counts = dashboard_counts_of(books.states, books.open);
    data["invoice_counts"] = {
        {"draft", counts.draft}, {"issued", counts.issued}, {"paid", counts.paid}, {"overdue", counts.overdue}};
  } else {
    // The key is kept as an empty list without the sales right, whereas the other sales figures
    // are absent.
    data["attention"] = json::array();
  }
  // Purchase bills are not kept yet: what is owed comes from the suppliers' balances, with no
  // due dates to say what is late.
  if (can(rights, "purchases.view") && books.payables) data["payables"] = {{"total", money(*books.payables)}};

  json out_blocks = json::object();
  for (const auto& b : blocks)
    if (can(rights, dashboard_block_permission(b)))
      if (json v = block(b, company, books); !v.is_null()) out_blocks[b] = std::move(v);

  return {{"range", period.range},
          {"period", {{"range", period.range}, {"from", iso_date(period.from)}, {"to", iso_date(period.to)}}},
          {"data", std::move(data)},
          {"blocks", std::move(out_blocks)}};
}

}  // namespace qalamor::server::domain
