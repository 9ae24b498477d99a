/*
 * Computes the figures of a sales document in integers, without touching storage. Each line's own
 * discount comes off first, the document discount is then spread over what is left, and tax is
 * taken on each line's net. Totals are sums of the rounded lines, so they agree with the lines
 * shown unless a sum is saturated. Sums and products use 128 bits before being brought back to 64,
 * and the cap check is a separate step for the caller. Refunds are split by the same care for
 * exact sums.
 */
#include "sales/document_math.hpp"

#include <algorithm>
#include <numeric>

#include "domain/money.hpp"

namespace qalamor::server::sales {
namespace {

// A percent discount of a base: base × min(percent, 100) / 100, percent in thousandths.
std::int64_t percent_of(std::int64_t base, std::int64_t percent_thousandths) {
  const std::int64_t p = std::min<std::int64_t>(percent_thousandths, 100'000);
  // A base of 2500 at 10 percent, held as 10000, gives 2500 × 10000 / 100000 = 250.
  return domain::round_div(static_cast<__int128>(base) * p, 100'000);
}

// Whatever is not a percent is taken as a fixed amount, so test the discount with counts() first.
std::int64_t amount_of(const discount& d, std::int64_t base) {
  return d.type == "percent" ? percent_of(base, d.value) : d.value;
}

}  // namespace

bool counts(const std::optional<discount>& d) {
  return d && (d->type == "percent" || d->type == "amount") && d->value > 0;
}

// Splits an amount in proportion to the weights so that the shares add up to it exactly. Each
// share is rounded down, then the missing units go one by one to the largest remainders: 100 over
// weights 1, 1, 1 gives 33 each, and the one left makes it 34, 33, 33. Negative weights count as
// zero, and without an amount or any positive weight all shares are zero.
std::vector<std::int64_t> allocate_largest_remainder(std::int64_t amount, const std::vector<std::int64_t>& weights) {
  std::vector<std::int64_t> shares(weights.size(), 0);
  __int128 total = 0;
  for (auto w : weights) total += std::max<std::int64_t>(w, 0);
  if (amount <= 0 || total <= 0) return shares;
  struct part {
    std::size_t index;
    __int128 weight, rest;
  };
  std::vector<part> parts;
  std::int64_t given = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const __int128 w = std::max<std::int64_t>(weights[i], 0);
    const __int128 exact = static_cast<__int128>(amount) * w;
    shares[i] = static_cast<std::int64_t>(exact / total);
    given += shares[i];
    parts.push_back({i, w, exact % total});
  }
  // Equal remainders go to the heavier weight and then to the earlier line, so the same document
  // is split the same way every time.
  std::stable_sort(parts.begin(), parts.end(), [](const part& a, const part& b) {
    if (a.rest != b.rest) return a.rest > b.rest;
    if (a.weight != b.weight) return a.weight > b.weight;
    return a.index < b.index;
  });
  // Fewer units are missing than there are parts with a remainder, so no part gets more than one
  // and a zero weight gets none.
  for (std::size_t k = 0; given < amount && k < parts.size(); ++k, ++given) ++shares[parts[k].index];
  return shares;
}

document_totals compute_totals(const std::vector<line_input>& lines, const std::optional<discount>& document) {
  document_totals t;
  std::vector<std::int64_t> after;
  __int128 base = 0;
  for (const auto& l : lines) {
    line_figures f;
    f.gross = domain::value_of(l.quantity, l.unit_price);
    if (counts(l.own) && f.gross > 0) f.own_discount = std::clamp<std::int64_t>(amount_of(*l.own, f.gross), 0, f.gross);
    after.push_back(std::max<std::int64_t>(f.gross - f.own_discount, 0));
    base += after.back();
    t.lines.push_back(f);
  }
  if (counts(document) && base > 0) {
    const std::int64_t capped = domain::saturate(base);
    t.invoice_discount = std::min(amount_of(*document, capped), capped);
  }
  // The discount is at most the sum of these weights, so no share exceeds what its line has left
  // and a discount cannot push a net below zero.
  const auto shares = allocate_largest_remainder(t.invoice_discount, after);
  __int128 gross = 0, line_discount = 0, subtotal = 0, tax = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto& f = t.lines[i];
    f.invoice_share = shares[i];
    f.discount = f.own_discount + f.invoice_share;  // at most the gross
    f.net = f.gross - f.discount;
    // Rounded per line and summed afterwards: a net of 1050 at 16 percent gives 168.
    f.tax = domain::round_div(static_cast<__int128>(f.net) * lines[i].tax_rate, 100);
    gross += f.gross;
    line_discount += f.own_discount;
    subtotal += f.net;
    tax += f.tax;
  }
  t.gross = domain::saturate(gross);
  t.line_discount = domain::saturate(line_discount);
  t.discount = domain::saturate(line_discount + t.invoice_discount);
  t.subtotal = domain::saturate(subtotal);
  t.tax = domain::saturate(tax);
  t.total = domain::saturate(subtotal + tax);
  return t;
}

domain::field_errors document_cap_errors(const document_totals& t) {
  domain::field_errors errors;
  for (std::size_t i = 0; i < t.lines.size(); ++i) {
    const auto& f = t.lines[i];
    if (!domain::within_amount_cap(f.gross) || !domain::within_amount_cap(f.discount) ||
        !domain::within_amount_cap(f.net) || !domain::within_amount_cap(f.tax))
      errors.push_back({"lines[" + std::to_string(i) + "].quantity", domain::amount_cap_message});
  }
  // One error on the total is enough, however many sums are over the cap.
  for (const std::int64_t sum : {t.gross, t.discount, t.subtotal, t.tax, t.total}) {
    if (!domain::within_amount_cap(sum)) {
      errors.push_back({"total", domain::amount_cap_message});
      break;
    }
  }
  return errors;
}

// Works on running totals: what is due up to this refund minus what was due before it. Three units
// sold for a net of 100 and returned singly give 33, 67 and 100 cumulatively, so 33, 34 and 33.
// Rounding each refund alone would lose a unit.
refund_split proportional_refund(std::int64_t sold_quantity, std::int64_t sold_net, std::int64_t sold_tax,
                                 std::int64_t sold_discount, std::int64_t quantity, std::int64_t already) {
  const std::int64_t sold = sold_quantity < 0 ? -sold_quantity : sold_quantity;
  if (sold <= 0) return {};
  const std::int64_t before = std::min(sold, std::max<std::int64_t>(0, already < 0 ? -already : already));
  // Capped at the quantity sold, so once everything is returned a further refund yields zeros.
  // Signs are dropped, and quantities may come in negative.
  const std::int64_t upto = std::min(sold, before + (quantity < 0 ? -quantity : quantity));
  const auto cumulative = [&](std::int64_t amount, std::int64_t h) {
    return h >= sold ? amount : domain::round_div(static_cast<__int128>(amount) * h, sold);
  };
  const auto piece = [&](std::int64_t amount) { return cumulative(amount, upto) - cumulative(amount, before); };
  refund_split r;
  r.gross = piece(sold_net + sold_tax);
  r.net = piece(sold_net);
  // Taken as the difference so that net and tax add up to the gross; rounding the tax separately
  // could leave them one unit apart.
  r.tax = r.gross - r.net;
  r.discount = piece(sold_discount);
  return r;
}

}  // namespace qalamor::server::sales
