/*
 * Checks the lines of a sales document and turns them into records ready to store, in two passes.
 * The first looks up products, fills in missing descriptions and tax categories, and collects
 * errors for all lines. Only when there are none are the totals computed and the caps and the
 * document discount checked. The second pass joins each sent line with its computed figures by
 * position, so both lists must keep the same order and length. The JSON writers below give stored
 * lines back in answers.
 */
#include "sales/document_lines.hpp"

#include "common/crypto.hpp"
#include "db/catalog_repository.hpp"
#include "domain/money.hpp"

namespace qalamor::server::sales {

// The lines are taken by value because the first pass edits them, and the second stores the edited
// description and category.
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
        // This leaves inputs shorter than lines, which would shift the figures of later lines; the
        // error just added makes sure the totals are never computed then.
        continue;
      }
      // The Arabic name is preferred and the other name used when it is empty. This has to precede
      // the description check, so that a product line may come without a description.
      if (l.description.empty()) l.description = (*product)->name_ar.empty() ? (*product)->name : (*product)->name_ar;
    }
    if (l.description.empty()) errors.push_back({prefix + "description", "اكتب وصف البند"});
    if (!company.is_sales_tax_registered && l.tax_rate != 0)
      errors.push_back({prefix + "tax_rate", "الشركة غير مسجّلة بضريبة المبيعات — لا ضريبة على البنود"});
    // A category is kept only at rate 0 in a registered company. There, a line without one becomes
    // "exempt"; a line at rate 16 loses whatever was sent.
    if (l.tax_rate != 0 || !company.is_sales_tax_registered) l.tax_category.reset();
    else if (!l.tax_category) l.tax_category = "exempt";
    const std::int64_t gross = domain::value_of(l.quantity, l.unit_price);
    // Only fixed amounts can exceed the line, as a percentage is capped at 100 in the arithmetic.
    // On a gross of 3000, a discount of 3000 passes and 3001 is refused.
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
  // compute_totals silently cuts a document discount down to the base, so an excessive one has to
  // be caught here against the value as sent. With a gross of 10000 and line discounts of 1000 the
  // base is 9000, and 9001 is refused.
  if (counts(document) && document->type == "amount") {
    const std::int64_t base = out.totals.gross - out.totals.line_discount;
    if (document->value > base)
      return domain::invalid_fields(
          {{"invoice_discount", "خصم الفاتورة (" + domain::thousandths_text(document->value) +
                                    ") أكبر من صافي البنود بعد خصوماتها (" + domain::thousandths_text(base) + ")"}});
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    const auto& f = out.totals.lines[i];
    db::document_line_record r;
    auto id = crypto::random_uuid();
    if (!id) return domain::internal_error();
    r.id = *id;
    r.company_id = ctx.company_id;
    // Numbered from 1 in the order sent, while the error paths count from 0.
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
    // The two parts are stored beside their sum, discount_amount, so an answer can show how much
    // came from the line and how much from the document.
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

// Half a discount, a type without a value or the reverse, is answered as null.
json discount_json(const std::optional<std::string>& type, const std::optional<std::int64_t>& value) {
  if (!type || !value) return nullptr;
  return {{"type", *type}, {"value", domain::thousandths_json(*value)}};
}

json line_json(const db::document_line_record& l) {
  const auto opt = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
  // The discount appears both as an object and as flat fields from the same record. Amounts and
  // quantities go through the thousandths formatter, but tax_rate is written as it is, being a
  // plain percentage.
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
