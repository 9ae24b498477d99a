#include "sales/document_lines.hpp"

#include "common/crypto.hpp"
#include "db/catalog_repository.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"

namespace qalamor::server::sales {
namespace {

constexpr std::int64_t max_quantity = 1'000'000'000;        // 1,000,000 units
constexpr std::int64_t max_price = 1'000'000'000'000;       // 1,000,000,000 dinars

std::string line_prefix(std::size_t i) { return "البند " + std::to_string(i + 1) + ": "; }

std::optional<discount> read_discount(const json& raw, const std::string& path, const std::string& label,
                                      domain::field_errors& errors) {
  if (raw.is_null()) return std::nullopt;
  if (!raw.is_object()) {
    errors.push_back({path, label + "قيمة الخصم غير مفهومة"});
    return std::nullopt;
  }
  const json* type = raw.contains("type") ? &raw["type"] : raw.contains("discount_type") ? &raw["discount_type"] : nullptr;
  const json* value = raw.contains("value") ? &raw["value"] : raw.contains("discount_value") ? &raw["discount_value"] : nullptr;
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
  discount d{type->get<std::string>(), *v};
  if (!counts(d)) return std::nullopt;
  return d;
}

}  // namespace

std::vector<sent_line> read_lines(const json* lines, domain::field_errors& errors) {
  std::vector<sent_line> out;
  if (!lines || !lines->is_array() || lines->empty()) {
    errors.push_back({"lines", "أضف بنداً واحداً على الأقل"});
    return out;
  }
  if (lines->size() > max_document_lines) {
    errors.push_back({"lines", "الحد الأقصى " + std::to_string(max_document_lines) + " بند للمستند الواحد"});
    return out;
  }
  for (std::size_t i = 0; i < lines->size(); ++i) {
    const std::string prefix = "lines[" + std::to_string(i) + "].";
    http::field_reader f((*lines)[i], prefix);
    sent_line l;
    l.product_id = f.id("product_id");
    l.description = f.text("description", 1000).value_or("");
    const json* q = f.raw("quantity");
    const auto quantity = f.thousandths("quantity", false, -max_quantity, max_quantity);
    if (!f.failed("quantity") && (!q || q->is_null() || !quantity || *quantity <= 0))
      f.fail("quantity", "الكمية يجب أن تكون أكبر من صفر");
    l.quantity = quantity.value_or(0);
    const json* p = f.raw("unit_price");
    const auto price = f.thousandths("unit_price", false, -max_price, max_price);
    if (!f.failed("unit_price") && (!p || p->is_null() || !price || *price < 0)) f.fail("unit_price", "أدخل السعر");
    l.unit_price = price.value_or(0);
    l.tax_rate = f.integer("tax_rate", 0, 100, true).value_or(0);
    if (f.has("tax_category")) l.tax_category = f.one_of("tax_category", {"zero_rated", "exempt"});
    if (f.has("unit")) l.unit = f.text("unit", 30);
    l.original_item_id = f.id("original_item_id");
    auto e = f.take_errors();
    errors.insert(errors.end(), e.begin(), e.end());
    const json& raw = (*lines)[i];
    if (raw.is_object()) {
      if (raw.contains("discount")) {
        l.own = read_discount(raw["discount"], prefix + "discount", line_prefix(i), errors);
      } else if (raw.contains("discount_type") || raw.contains("discount_value")) {
        l.own = read_discount(raw, prefix + "discount", line_prefix(i), errors);
      }
      if (l.own && l.own->type == "percent" && l.own->value > 100'000)
        errors.push_back({prefix + "discount", line_prefix(i) + "نسبة الخصم بين 0 و100%"});
    }
    out.push_back(std::move(l));
  }
  return out;
}

std::optional<discount> read_document_discount(const json* value, domain::field_errors& errors) {
  if (!value) return std::nullopt;
  auto d = read_discount(*value, "invoice_discount", "خصم الفاتورة: ", errors);
  if (d && d->type == "percent" && d->value > 100'000) {
    errors.push_back({"invoice_discount", "نسبة خصم الفاتورة بين 0 و100%"});
    return std::nullopt;
  }
  return d;
}

books::outcome<priced_lines> price_lines(books::context& ctx, const domain::company_record& company,
                                         std::vector<sent_line> lines, const std::optional<discount>& document) {
  domain::field_errors errors;
  db::catalog_repository catalog(ctx.db);
  std::vector<line_input> inputs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto& l = lines[i];
    const std::string prefix = "lines[" + std::to_string(i) + "].";
    if (l.product_id) {
      auto product = catalog.find_product(ctx.company_id, *l.product_id);
      if (!product) return books::storage(product.error());
      if (!*product) {
        errors.push_back({prefix + "product_id", "المنتج غير موجود"});
        continue;
      }
      if (l.description.empty()) l.description = (*product)->name_ar.empty() ? (*product)->name : (*product)->name_ar;
    }
    if (l.description.empty()) errors.push_back({prefix + "description", "اكتب وصف البند"});
    if (!company.is_sales_tax_registered && l.tax_rate != 0)
      errors.push_back({prefix + "tax_rate", "الشركة غير مسجّلة بضريبة المبيعات — لا ضريبة على البنود"});
    if (l.tax_rate != 0 || !company.is_sales_tax_registered) l.tax_category.reset();
    else if (!l.tax_category) l.tax_category = "exempt";
    const std::int64_t gross = domain::value_of(l.quantity, l.unit_price);
    if (l.own && l.own->type == "amount" && l.own->value > gross)
      errors.push_back({prefix + "discount", "البند " + std::to_string(i + 1) + ": الخصم (" +
                                                 domain::thousandths_text(l.own->value) + ") أكبر من قيمة البند (" +
                                                 domain::thousandths_text(gross) + ")"});
    inputs.push_back({l.quantity, l.unit_price, l.tax_rate, l.own});
  }
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  priced_lines out;
  out.totals = compute_totals(inputs, document);
  if (auto over = document_cap_errors(out.totals); !over.empty()) return domain::invalid_fields(std::move(over));
  if (counts(document) && document->type == "amount") {
    const std::int64_t base = out.totals.gross - out.totals.line_discount;
    if (document->value > base)
      return domain::invalid_fields({{"invoice_discount", "خصم الفاتورة (" + domain::thousandths_text(document->value) +
                                                            ") أكبر من صافي البنود بعد خصوماتها (" +
                                                            domain::thousandths_text(base) + ")"}});
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    const auto& f = out.totals.lines[i];
    db::document_line_record r;
    auto id = crypto::random_uuid();
    if (!id) return domain::internal_error();
    r.id = *id;
    r.company_id = ctx.company_id;
    r.line_no = static_cast<std::int64_t>(i + 1);
    r.product_id = l.product_id;
    r.description = l.description;
    r.quantity = l.quantity;
    r.unit_price = l.unit_price;
    r.tax_rate = l.tax_rate;
    r.tax_category = l.tax_category;
    r.unit = l.unit;
    if (l.own) {
      r.discount_type = l.own->type;
      r.discount_value = l.own->value;
    }
    r.own_discount = f.own_discount;
    r.invoice_share = f.invoice_share;
    r.discount_amount = f.discount;
    r.gross = f.gross;
    r.line_total = f.net;
    r.tax_amount = f.tax;
    r.original_item_id = l.original_item_id;
    out.lines.push_back(std::move(r));
  }
  return out;
}

json discount_json(const std::optional<std::string>& type, const std::optional<std::int64_t>& value) {
  if (!type || !value) return nullptr;
  return {{"type", *type}, {"value", domain::thousandths_json(*value)}};
}

json line_json(const db::document_line_record& l) {
  const auto opt = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
  return {{"id", l.id},
          {"line_no", l.line_no},
          {"product_id", opt(l.product_id)},
          {"description", l.description},
          {"quantity", domain::thousandths_json(l.quantity)},
          {"unit_price", domain::thousandths_json(l.unit_price)},
          {"tax_rate", l.tax_rate},
          {"tax_category", opt(l.tax_category)},
          {"unit", opt(l.unit)},
          {"unit_display", opt(l.unit)},
          {"discount", discount_json(l.discount_type, l.discount_value)},
          {"discount_type", opt(l.discount_type)},
          {"discount_value", l.discount_value ? domain::thousandths_json(*l.discount_value) : json(nullptr)},
          {"discount_amount", domain::thousandths_json(l.discount_amount)},
          {"own_discount", domain::thousandths_json(l.own_discount)},
          {"invoice_share", domain::thousandths_json(l.invoice_share)},
          {"gross", domain::thousandths_json(l.gross)},
          {"line_total", domain::thousandths_json(l.line_total)},
          {"tax_amount", domain::thousandths_json(l.tax_amount)},
          {"original_item_id", opt(l.original_item_id)}};
}

}  // namespace qalamor::server::sales
