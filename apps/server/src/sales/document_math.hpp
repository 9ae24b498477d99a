#pragma once
// The line and tax arithmetic of sales documents, in whole fils and thousandths of a unit, as
// the UI computes it (its computeTotals, allocateLargestRemainder and proportionalRefund):
// each line's gross is quantity × unit price rounded to the fils; its own discount comes
// off first; a document discount is spread over the lines by largest remainder in proportion
// to what is left of each; each line's tax is its net × rate rounded to the fils; the
// document's figures are the sums. Roundings are half away from zero. Nothing here reads
// storage or the clock.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/field_error.hpp"

namespace qalamor::server::sales {

struct discount {
  std::string type;        // percent, amount
  std::int64_t value = 0;  // thousandths of a percent point, or fils
};

// A discount counts when its type is percent or amount and its value is above zero.
bool counts(const std::optional<discount>& d);

struct line_input {
  std::int64_t quantity = 0;    // thousandths of a unit
  std::int64_t unit_price = 0;  // fils, before tax
  std::int64_t tax_rate = 0;    // percent
  std::optional<discount> own;
};

struct line_figures {
  std::int64_t gross = 0;  // quantity × unit price
  std::int64_t own_discount = 0;
  std::int64_t invoice_share = 0;  // of the document discount
  std::int64_t discount = 0;       // both
  std::int64_t net = 0;
  std::int64_t tax = 0;
};

struct document_totals {
  std::int64_t gross = 0, line_discount = 0, invoice_discount = 0, discount = 0, subtotal = 0, tax = 0, total = 0;
  std::vector<line_figures> lines;
};

// Sums are taken wide and held at the 64-bit limits, so that figures beyond every cap still
// compare as beyond it (document_cap_errors) instead of wrapping around.
document_totals compute_totals(const std::vector<line_input>& lines, const std::optional<discount>& document);

// The figures beyond domain::max_amount_fils: `lines[i].quantity` for a line whose gross,
// discount, net or tax passes it, `total` when a sum of the document does.
domain::field_errors document_cap_errors(const document_totals& totals);

// Shares of `amount` in proportion to `weights`: each the floor of its exact share, the rest
// one by one to the larger remainder, then the larger weight, then the earlier line.
// A weight below zero counts as zero; the shares always sum to the amount when any weight
// is positive.
std::vector<std::int64_t> allocate_largest_remainder(std::int64_t amount, const std::vector<std::int64_t>& weights);

// The part of a sold line (quantity, net, tax, discount) that a return of `quantity` takes
// after `already` came back: each figure is the difference of two cumulative shares and the
// last piece takes the whole remainder, so consecutive returns add up to the sale exactly.
struct refund_split {
  std::int64_t net = 0, tax = 0, gross = 0, discount = 0;
};
refund_split proportional_refund(std::int64_t sold_quantity, std::int64_t sold_net, std::int64_t sold_tax,
                                 std::int64_t sold_discount, std::int64_t quantity, std::int64_t already);

}  // namespace qalamor::server::sales
