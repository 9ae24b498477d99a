#include "domain/dashboard.hpp"

#include <algorithm>

#include "common/text.hpp"
#include "domain/amman_calendar.hpp"
#include "domain/money.hpp"

namespace qalamor::server::domain {
namespace {

using namespace std::chrono;

struct block_rule {
  std::string_view name;
  std::string_view permission;
};
// Cash is the cash boxes and banks; receivables, aging and debtors come from invoices.
constexpr block_rule block_rules[] = {
    {"cash", "accounting.view"},      {"receivables", "invoices.view"}, {"aging", "invoices.view"},
    {"top_debtors", "invoices.view"}, {"low_stock", "inventory.view"},  {"einvoicing", "invoices.view"},
};

json money(std::int64_t fils) { return domain::thousandths_json(fils); }

json block(std::string_view name, const company_record& company, const dashboard_books& books) {
  if (name == "cash") return {{"total", money(books.cash_total)}, {"accounts", books.cash_accounts}};
  if (name == "receivables")
    return {{"total", money(books.receivables_total)}, {"overdue", 0}, {"customers", books.debtors}};
  // Ages and overdue amounts come from invoices and their due dates.
  if (name == "aging") return {{"current", 0}, {"days30", 0}, {"days60", 0}, {"days90", 0}, {"over90", 0}};
  if (name == "top_debtors") return books.top_debtors;
  if (name == "low_stock") return {{"items", books.low_stock_items}, {"count", books.low_stock_count}};
  if (name == "einvoicing")
    return {{"connected", company.jofotara_linked},
            {"approved", 0},
            {"submitted", 0},
            {"rejected", 0},
            {"not_submitted", 0},
            {"last_rejected", nullptr}};
  return nullptr;
}

}  // namespace

result<dashboard_period, field_errors> dashboard_period_of(std::string_view range, std::int64_t now) {
  range = text::trim(range);
  if (range.empty()) range = default_dashboard_range;
  const year_month_day today = amman_day(now);
  dashboard_period p;
  p.range = std::string(range);
  p.to = today;
  if (range == "7days") p.from = year_month_day{sys_days{today} - days{6}};
  else if (range == "14days") p.from = year_month_day{sys_days{today} - days{13}};
  else if (range == "month") p.from = year_month_day{sys_days{today} - days{29}};
  else if (range == "year") p.from = year_month_day{today.year(), January, day{1}};
  else return field_errors{{"range", "الفترة غير معروفة: اختر 7days أو 14days أو month أو year"}};
  p.from_ms = amman_day_start(p.from);
  p.until_ms = amman_day_start(year_month_day{sys_days{today} + days{1}});
  return p;
}

const std::vector<std::string_view>& dashboard_block_names() {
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
    const auto name = text::trim(rest.substr(0, comma));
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
  if (asked.empty()) asked.assign(known.begin(), known.end());
  return asked;
}

std::string_view dashboard_block_permission(std::string_view block) {
  for (const auto& b : block_rules)
    if (b.name == block) return b.permission;
  return {};
}

json dashboard_json(const dashboard_period& period, const std::vector<std::string>& blocks,
                    const company_record& company, const member_rights& rights, const dashboard_books& books) {
  json data = {{"attention", json::array()}};
  if (can(rights, "invoices.view")) {
    // Sales include tax and point-of-sale sales, less credit notes.
    data["sales"] = {{"total", 0}, {"count", 0}};
    data["collections"] = {{"total", 0}, {"count", 0}};
    data["sales_series"] = json::array();
    data["best_sellers"] = json::array();
    data["recent_documents"] = json::array();
    data["invoice_counts"] = {{"draft", 0}, {"issued", 0}, {"paid", 0}, {"overdue", 0}};
  }
  if (can(rights, "purchases.view")) data["payables"] = {{"total", 0}, {"overdue", 0}};
  if (can(rights, "cheques.view")) data["cheques_due"] = {{"count", 0}, {"total", 0}};

  json out_blocks = json::object();
  for (const auto& b : blocks)
    if (can(rights, dashboard_block_permission(b))) out_blocks[b] = block(b, company, books);

  return {{"range", period.range},
          {"period", {{"range", period.range}, {"from", iso_date(period.from)}, {"to", iso_date(period.to)}}},
          {"data", std::move(data)},
          {"blocks", std::move(out_blocks)}};
}

}  // namespace qalamor::server::domain
