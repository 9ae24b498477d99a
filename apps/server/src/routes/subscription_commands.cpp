/*
 * Turns the JSON bodies of two subscription requests into engine commands without stopping at the
 * first bad row. A missing or malformed list ends the reading with one error on the command.
 * Otherwise each row gets its own field reader, whose prefix puts the row's index into its error
 * names. Period errors are gathered on the command, while subscription errors stay on their line,
 * so a caller has to look in both places.
 */
#include "routes/subscription_commands.hpp"

#include <set>
#include <string>

#include "domain/money.hpp"
#include "http/field_reader.hpp"

namespace qalamor::server::routes {

sales::service_periods_command read_service_periods(const json& body) {
  sales::service_periods_command cmd;
  const json* list = body.is_object() && body.contains("periods") ? &body["periods"] : nullptr;
  if (!list || !list->is_array()) {
    cmd.errors.push_back({"periods", "قائمة غير صالحة"});
    return cmd;
  }
  if (list->size() > 50) {
    cmd.errors.push_back({"periods", "الحد الأقصى 50 فترة"});
    return cmd;
  }
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    http::field_reader f((*list)[i], "periods[" + std::to_string(i) + "].");
    sales::service_period_fields p;
    p.id = f.id("id");
    // Only ids that were sent are compared, so several rows without an id never clash.
    if (p.id && !seen.insert(*p.id).second) f.fail("id", "فترة مكررة");
    p.name = f.text("name", 100, true).value_or("");
    p.duration_months = f.integer("duration_months", 1, 120, true).value_or(1);
    p.price = f.thousandths("price", true, 0, domain::max_thousandths).value_or(0);
    p.is_active = f.boolean("is_active").value_or(true);
    auto e = f.take_errors();
    cmd.errors.insert(cmd.errors.end(), e.begin(), e.end());
    // A row with errors is still added, carrying fallbacks such as a duration of 1 or a price of
    // 0. Check the command's errors before using its periods.
    cmd.periods.push_back(std::move(p));
  }
  return cmd;
}

sales::subscriptions_command read_subscriptions(const json& body) {
  sales::subscriptions_command cmd;
  const json* lines = body.is_object() && body.contains("lines") ? &body["lines"] : nullptr;
  if (!lines || !lines->is_array() || lines->empty()) {
    cmd.errors.push_back({"lines", "اختر فترة لكل خدمة متكررة"});
    return cmd;
  }
  std::set<std::string> products;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    http::field_reader f((*lines)[i], "lines[" + std::to_string(i) + "].");
    sales::subscription_line line;
    const auto product_id = f.id("product_id", true);
    const auto period_id = f.id("period_id", true);
    line.errors = f.take_errors();
    // The ids are dereferenced only once the reader reports no error; a failed line keeps them
    // unset and takes no part in the duplicate check.
    if (line.errors.empty()) {
      line.product_id = *product_id;
      line.period_id = *period_id;
      if (!products.insert(line.product_id).second)
        line.errors.push_back({"lines[" + std::to_string(i) + "].product_id",
                               "اخترت فترة اشتراك لبندين من الخدمة نفسها — اجعلها بنداً واحداً بالكمية المطلوبة"});
    }
    // Failed lines are kept too, so a line's position in the command equals its index in the body.
    cmd.lines.push_back(std::move(line));
  }
  return cmd;
}

}  // namespace qalamor::server::routes
