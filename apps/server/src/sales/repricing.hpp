#pragma once
// Pricing a sales document's lines again (an invoice or a quote): from the lines a change sent
// or those stored, with the document discount sent or stored, onto the document's lines and
// totals.
#include <optional>
#include <utility>
#include <vector>

#include "books/context.hpp"
#include "db/invoices_repository.hpp"
#include "domain/company.hpp"
#include "sales/document_lines.hpp"

namespace qalamor::server::sales {

// The stored lines as a body would send them.
std::vector<sent_line> sent_lines_of(const std::vector<db::document_line_record>& stored);
// The stored document discount, when there is one.
std::optional<discount> stored_discount(const std::optional<std::string>& type,
                                        const std::optional<std::int64_t>& value);

// `doc` is an invoice or quote record: its lines, their document id, its figures and its
// stored discount are replaced by the priced ones.
template <class Doc>
books::outcome<void> reprice(books::context& ctx, const domain::company_record& company, Doc& doc,
                             std::vector<sent_line> lines, const std::optional<discount>& document) {
  auto priced = price_lines(ctx, company, std::move(lines), document);
  if (!priced) return priced.error();
  doc.lines = std::move(priced->lines);
  for (auto& l : doc.lines) l.document_id = doc.id;
  const auto& t = priced->totals;
  doc.gross = t.gross;
  doc.line_discount = t.line_discount;
  doc.invoice_discount = t.invoice_discount;
  doc.subtotal = t.subtotal;
  doc.tax = t.tax;
  doc.total = t.total;
  doc.discount_type = counts(document) ? std::optional<std::string>(document->type) : std::nullopt;
  doc.discount_value = counts(document) ? std::optional<std::int64_t>(document->value) : std::nullopt;
  return ok;
}

}  // namespace qalamor::server::sales
