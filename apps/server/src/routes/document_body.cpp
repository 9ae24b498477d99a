/*
 * Turns the lines and discounts of a sent document body into sales values, adding every problem
 * found to a shared error list. Lines are read one by one through a field reader, and both a
 * line's own discount and the whole document's go through the same discount reader. Nothing here
 * throws away the request: callers must look at the error list before using what is returned,
 * since a faulty line is still handed back with zeros in place of unreadable numbers.
 */
#include "routes/document_body.hpp"

#include <string>

#include "domain/money.hpp"
#include "http/field_reader.hpp"

namespace qalamor::server::routes {
namespace {

constexpr std::int64_t max_quantity = 1'000'000'000;   // 1,000,000 units
constexpr std::int64_t max_price = 1'000'000'000'000;  // 1,000,000,000 dinars

std::string line_prefix(std::size_t i) { return "البند " + std::to_string(i + 1) + ": "; }

// An empty result has two meanings, told apart by errors: no discount was given, or one was given
// and refused with a message.
std::optional<sales::discount> read_discount(const json& raw, const std::string& path, const std::string& label,
                                             domain::field_errors& errors) {
  if (raw.is_null()) return std::nullopt;
  if (!raw.is_object()) {
    errors.push_back({path, label + "قيمة الخصم غير مفهومة"});
    return std::nullopt;
  }
  // The short key wins when both are present. The long names let a whole line object be passed in
  // as raw.
  const json* type = raw.contains("type")            ? &raw["type"]
                     : raw.contains("discount_type") ? &raw["discount_type"]
                                                     : nullptr;
  const json* value = raw.contains("value")            ? &raw["value"]
                      : raw.contains("discount_value") ? &raw["discount_value"]
                                                       : nullptr;
  // Comes before the type check, so a type sent with a blank value passes as no discount. A value
  // of 0 goes further and still needs a valid type.
  if (!value || value->is_null() || (value->is_string() && value->get_ref<const std::string&>().empty()))
    return std::nullopt;  // an empty value is no discount
  const auto v = domain::thousandths_of(*value);
  if (!v) {
    errors.push_back({path, label + "قيمة الخصم ليست رقماً صحيحاً"});
    return std::nullopt;
  }
  if (*v < 0) {
    errors.push_back({path, label + "الخصم لا يكون سالباً"});
    return std::nullopt;
  }
  if (!type || !type->is_string() || (*type != "percent" && *type != "amount")) {
    errors.push_back({path, label + "نوع الخصم يجب أن يكون نسبة أو مبلغاً"});
    return std::nullopt;
  }
  sales::discount d{type->get<std::string>(), *v};
  if (!sales::counts(d)) return std::nullopt;
  return d;
}

}  // namespace

std::vector<sales::sent_line> read_document_lines(const json* lines, domain::field_errors& errors) {
  std::vector<sales::sent_line> out;
  if (!lines || !lines->is_array() || lines->empty()) {
    errors.push_back({"lines", "أضف بنداً واحداً على الأقل"});
    return out;
  }
  // Checked before the loop, so an overlong list gets one error and no line is parsed.
  if (lines->size() > sales::max_document_lines) {
    errors.push_back({"lines", "الحد الأقصى " + std::to_string(sales::max_document_lines) + " بند للمستند الواحد"});
    return out;
  }
  for (std::size_t i = 0; i < lines->size(); ++i) {
    const std::string prefix = "lines[" + std::to_string(i) + "].";
    http::field_reader f((*lines)[i], prefix);
    sales::sent_line l;
    l.product_id = f.id("product_id");
    l.description = f.text("description", 1000).value_or("");
    const json* q = f.raw("quantity");
    // The range reaches below zero so that a negative quantity gets the message below: -2 reads as
    // -2000 thousandths, passes the range and fails the test for more than zero. The failed check
    // avoids a second error on the same field.
    const auto quantity = f.thousandths("quantity", false, -max_quantity, max_quantity);
    if (!f.failed("quantity") && (!q || q->is_null() || !quantity || *quantity <= 0))
      f.fail("quantity", "الكمية يجب أن تكون أكبر من صفر");
    l.quantity = quantity.value_or(0);
    const json* p = f.raw("unit_price");
    const auto price = f.thousandths("unit_price", false, -max_price, max_price);
    // Unlike quantity, a price of zero is accepted; a missing, null or negative one is not.
    if (!f.failed("unit_price") && (!p || p->is_null() || !price || *price < 0)) f.fail("unit_price", "أدخل السعر");
    l.unit_price = price.value_or(0);
    l.tax_rate = f.integer("tax_rate", 0, 100, true).value_or(0);
    if (f.has("tax_category")) l.tax_category = f.one_of("tax_category", {"zero_rated", "exempt"});
    if (f.has("unit")) l.unit = f.text("unit", 30);
    l.original_item_id = f.id("original_item_id");
    // Taken before the discount is read, so a line's field errors precede its discount error.
    auto e = f.take_errors();
    errors.insert(errors.end(), e.begin(), e.end());
    const json& raw = (*lines)[i];
    if (raw.is_object()) {
      // A nested discount takes precedence even when null, in which case the flat pair is ignored.
      if (raw.contains("discount")) {
        l.own = read_discount(raw["discount"], prefix + "discount", line_prefix(i), errors);
      } else if (raw.contains("discount_type") || raw.contains("discount_value")) {
        l.own = read_discount(raw, prefix + "discount", line_prefix(i), errors);
      }
      // Percentages are in thousandths too: 12.5 is 12500 and passes, 100.5 is 100500 and is
      // refused.
      if (l.own && l.own->type == "percent" && l.own->value > 100'000)
        errors.push_back({prefix + "discount", line_prefix(i) + "نسبة الخصم بين 0 و100%"});
    }
    out.push_back(std::move(l));
  }
  return out;
}

std::optional<sales::discount> read_document_discount(const json* value, domain::field_errors& errors) {
  if (!value) return std::nullopt;
  auto d = read_discount(*value, "invoice_discount", "خصم الفاتورة: ", errors);
  // Unlike a line's discount, one above 100% is dropped here as well as reported.
  if (d && d->type == "percent" && d->value > 100'000) {
    errors.push_back({"invoice_discount", "نسبة خصم الفاتورة بين 0 و100%"});
    return std::nullopt;
  }
  return d;
}

}  // namespace qalamor::server::routes
