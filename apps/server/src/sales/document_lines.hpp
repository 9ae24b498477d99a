#pragma once
// The lines of a sales document (every invoice, credit note and quote write) as the routes
// read them from a body (routes/document_body.hpp): checking them against the company and its
// products, and turning them into stored lines with their figures by the document arithmetic.
#include <optional>
#include <string>
#include <vector>

#include "books/context.hpp"
#include "common/json.hpp"
#include "db/invoices_repository.hpp"
#include "domain/company.hpp"
#include "domain/field_error.hpp"
#include "sales/document_math.hpp"

namespace qalamor::server::sales {

inline constexpr std::size_t max_document_lines = 500;

struct sent_line {
  std::optional<std::string> product_id;
  std::string description;
  std::int64_t quantity = 0, unit_price = 0, tax_rate = 0;
  std::optional<std::string> tax_category, unit;
  std::optional<discount> own;
  std::optional<std::string> original_item_id;
};

// Checks the lines against the company and its products (a product of this company, a rate
// the company may charge, a description, a line discount within the line) and computes the
// stored lines and totals; the document discount may not exceed the lines after their own
// discounts.
struct priced_lines {
  std::vector<db::document_line_record> lines;
  document_totals totals;
};
books::outcome<priced_lines> price_lines(books::context& ctx, const domain::company_record& company,
                                         std::vector<sent_line> lines, const std::optional<discount>& document);

// The stored discount of a document as the body spelt it (type and value), for answers.
json discount_json(const std::optional<std::string>& type, const std::optional<std::int64_t>& value);
json line_json(const db::document_line_record& l);

}  // namespace qalamor::server::sales
