/*
 * Turns stored lines and discounts back into the shape a request sends, so stored and sent ones
 * can be priced alike.
 */
#include "sales/repricing.hpp"

namespace qalamor::server::sales {

std::vector<sent_line> sent_lines_of(const std::vector<db::document_line_record>& stored) {
  std::vector<sent_line> out;
  out.reserve(stored.size());
  for (const auto& l : stored)
    out.push_back({l.product_id, l.description, l.quantity, l.unit_price, l.tax_rate, l.tax_category, l.unit,
                   stored_discount(l.discount_type, l.discount_value), l.original_item_id});
  return out;
}

std::optional<discount> stored_discount(const std::optional<std::string>& type,
                                        const std::optional<std::int64_t>& value) {
  // A discount needs both parts; a type without a value, or the reverse, counts as none.
  if (!type || !value) return std::nullopt;
  return discount{*type, *value};
}

}  // namespace qalamor::server::sales
