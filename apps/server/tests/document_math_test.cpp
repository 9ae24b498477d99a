// The sales document arithmetic against the UI's worked figures
// (fixtures/document_totals.json), and a property: for random lines and discounts the line
// nets add up to the document net and recomputing changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "common/json.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "sales/document_math.hpp"

namespace qalamor::server::sales {
namespace {

json shared_cases() {
  std::ifstream in(QALAMOR_TEST_FIXTURES "/document_totals.json");
  std::stringstream text;
  text << in.rdbuf();
  return parse_json(text.str());
}

// Figures enter the arithmetic as whole thousandths, so 1.5 becomes 1500 and a discount of 10
// percent becomes 10000. The result is dereferenced unchecked, so a fixture value must be one the
// conversion accepts.
std::int64_t milli(const json& v) { return *domain::thousandths_of(v); }

// Anything but an object, such as a null in the fixture, stands for no discount.
std::optional<discount> discount_of(const json& d) {
  if (!d.is_object()) return std::nullopt;
  return discount{d["type"].get<std::string>(), milli(d["value"])};
}

TEST(document_math, totals_agree_with_the_ui_to_the_fils) {
  const json cases = shared_cases();
  // Without a usable fixture the loop below would have nothing to compare and would pass, so its
  // shape and a minimum number of cases are required first.
  ASSERT_TRUE(cases.is_object());
  ASSERT_GE(cases["compute_totals"].size(), 6u);
  for (const auto& c : cases["compute_totals"]) {
    std::vector<line_input> lines;
    // The key is tested before it is read, because indexing a constant JSON object with a missing
    // key is not allowed.
    for (const auto& l : c["lines"])
      lines.push_back({milli(l["quantity"]), milli(l["unit_price"]), l["tax_rate"].get<std::int64_t>(),
                       l.contains("discount") ? discount_of(l["discount"]) : std::nullopt});
    const auto t = compute_totals(lines, discount_of(c["document"]));
    // The names are those used in the fixture. Only the figures a case lists are compared, and a
    // name not in this map makes at() throw instead of being skipped.
    const std::map<std::string, std::int64_t> got{
        {"gross", t.gross},       {"line_discount", t.line_discount}, {"invoice_discount", t.invoice_discount},
        {"discount", t.discount}, {"subtotal", t.subtotal},           {"tax", t.tax},
        {"total", t.total}};
    const std::string name = c["name"];
    for (const auto& [k, v] : c["want"].items()) EXPECT_EQ(got.at(k), milli(v)) << name << ": " << k;
    // Runs over the expected lines, so a case may leave them out. If the calculation returned
    // fewer lines than expected, at() throws.
    for (std::size_t i = 0; i < c["want_lines"].size(); ++i) {
      const auto& f = t.lines.at(i);
      const std::map<std::string, std::int64_t> line{{"gross", f.gross},
                                                     {"own_discount", f.own_discount},
                                                     {"invoice_share", f.invoice_share},
                                                     {"discount", f.discount},
                                                     {"net", f.net},
                                                     {"tax", f.tax}};
      for (const auto& [k, v] : c["want_lines"][i].items())
        EXPECT_EQ(line.at(k), milli(v)) << name << " line " << i << ": " << k;
    }
  }
}

TEST(document_math, largest_remainder_and_refund_pieces_agree_with_the_ui) {
  const json cases = shared_cases();
  // Each case is an array: its name, the amount to share out, the weights and the expected shares.
  for (const auto& c : cases["allocate_largest_remainder"]) {
    std::vector<std::int64_t> weights;
    for (const auto& w : c[2]) weights.push_back(w.get<std::int64_t>());
    std::vector<std::int64_t> want;
    for (const auto& w : c[3]) want.push_back(w.get<std::int64_t>());
    EXPECT_EQ(allocate_largest_remainder(c[1].get<std::int64_t>(), weights), want) << c[0].get<std::string>();
  }
  // Each case holds its name, the six figures in the order the function takes them, and the four
  // pieces expected back.
  for (const auto& c : cases["proportional_refund"]) {
    const auto& a = c[1];
    const auto r = proportional_refund(milli(a[0]), milli(a[1]), milli(a[2]), milli(a[3]), milli(a[4]), milli(a[5]));
    const std::string name = c[0];
    EXPECT_EQ(r.net, milli(c[2]["net"])) << name;
    EXPECT_EQ(r.tax, milli(c[2]["tax"])) << name;
    EXPECT_EQ(r.gross, milli(c[2]["gross"])) << name;
    EXPECT_EQ(r.discount, milli(c[2]["discount"])) << name;
  }
}

TEST(document_math, line_nets_always_add_up_to_the_document_net) {
  // The fixed seed repeats the same sequence on each run with the same standard library, so a
  // failing round can be reproduced.
  std::mt19937_64 rnd(20260101);
  // Both ends are included, which is why an index drawn from 0 to 4 fits the five rates below.
  const auto between = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rnd);
  };
  const std::int64_t rates[] = {0, 4, 8, 10, 16};
  for (int round = 0; round < 2000; ++round) {
    std::vector<line_input> lines;
    const int n = static_cast<int>(between(1, 8));
    for (int i = 0; i < n; ++i) {
      // Quantities run from 0.001 to 50 units and prices from 0 to 2000 dinars, so free lines
      // occur too. Braced values are evaluated from left to right, which keeps the order of the
      // draws fixed.
      line_input l{between(1, 50'000), between(0, 2'000'000), rates[between(0, 4)], std::nullopt};
      // About one line in three gets a discount of its own. It may exceed 100 percent or the
      // line's gross, and the net must still not go below zero.
      if (between(0, 2) == 0) l.own = discount{between(0, 1) ? "percent" : "amount", between(1, 120'000)};
      lines.push_back(l);
    }
    std::optional<discount> doc;
    // Up to 5000 dinars or 5000 percent, so this one can also be larger than the document it is
    // taken from.
    if (between(0, 1)) doc = discount{between(0, 1) ? "percent" : "amount", between(1, 5'000'000)};
    const auto t = compute_totals(lines, doc);
    std::int64_t nets = 0, taxes = 0, shares = 0;
    for (const auto& f : t.lines) {
      nets += f.net;
      taxes += f.tax;
      shares += f.invoice_share;
      ASSERT_GE(f.net, 0);
      // Exact equality of whole fils: rounding may move a fils between lines but may not lose one.
      ASSERT_EQ(f.net, f.gross - f.own_discount - f.invoice_share);
    }
    ASSERT_EQ(nets, t.subtotal);
    ASSERT_EQ(taxes, t.tax);
    ASSERT_EQ(shares, t.invoice_discount);
    ASSERT_EQ(t.total, t.subtotal + t.tax);
    // Recomputing from the stored figures (each line with its own discount as an amount and
    // the document discount as the amount taken) gives the same figures: nothing drifts.
    std::vector<line_input> again = lines;
    // A line with no discount taken gets none at all rather than an amount of zero.
    for (std::size_t i = 0; i < again.size(); ++i)
      again[i].own = t.lines[i].own_discount > 0 ? std::optional<discount>(discount{"amount", t.lines[i].own_discount})
                                                 : std::nullopt;
    const auto u = compute_totals(
        again, t.invoice_discount > 0 ? std::optional<discount>(discount{"amount", t.invoice_discount}) : std::nullopt);
    ASSERT_EQ(u.subtotal, t.subtotal);
    ASSERT_EQ(u.tax, t.tax);
    ASSERT_EQ(u.total, t.total);
  }
}

TEST(document_math, huge_lines_never_wrap_and_the_cap_names_what_passes_it) {
  // 1,000,000 units at 1,000,000,000 dinars: 10^18 fils a line; eight of them once summed to a negative total.
  const std::vector<line_input> huge(8, line_input{1'000'000'000, 1'000'000'000'000, 16, std::nullopt});
  const auto t = compute_totals(huge, discount{"percent", 10'000});
  EXPECT_GT(t.total, 0);
  EXPECT_GT(t.subtotal, 0);
  EXPECT_EQ(document_cap_errors(t).size(), 9u);  // every line, then the total
  EXPECT_EQ(document_cap_errors(t).back().path, "total");
  EXPECT_EQ(document_cap_errors(t).front().message, std::string(domain::amount_cap_message));

  struct row {
    std::vector<line_input> lines;
    std::vector<std::string> paths;
  };
  // A quantity of 1'000 is one unit, so the price is also the line's gross, and the cap is 10^12
  // fils. Two lines of 600 thousand million pass singly but make 1.2 x 10^12 together. A line of
  // 900 thousand million passes before tax, and 16 percent brings the total to 1.044 x 10^12.
  // Lines are thus measured without their tax.
  const row rows[] = {
      {{{1'000, 1'000'000'000'000, 0, std::nullopt}}, {}},                              // exactly the cap
      {{{1'000, 1'000'000'000'001, 0, std::nullopt}}, {"lines[0].quantity", "total"}},  // one fils over
      {{{1'000, 600'000'000'000, 0, std::nullopt}, {1'000, 600'000'000'000, 0, std::nullopt}}, {"total"}},
      {{{1'000, 900'000'000'000, 16, std::nullopt}}, {"total"}},  // the tax takes it over
  };
  for (const auto& r : rows) {
    std::vector<std::string> paths;
    for (const auto& e : document_cap_errors(compute_totals(r.lines, std::nullopt))) paths.push_back(e.path);
    EXPECT_EQ(paths, r.paths);
  }
}

TEST(document_math, months_run_to_the_same_day_or_the_last_of_the_month) {
  // The day is cut back to the end of a shorter month, leap years included: 31 January gives 28
  // February in 2026 and 29 February in 2028. Zero months changes nothing, and text that is no
  // date comes back as it was.
  const std::pair<std::pair<std::string, int>, std::string> rows[] = {
      {{"2026-01-31", 1}, "2026-02-28"}, {{"2028-01-31", 1}, "2028-02-29"}, {{"2026-03-15", 12}, "2027-03-15"},
      {{"2026-11-30", 3}, "2027-02-28"}, {{"2026-05-01", 0}, "2026-05-01"}, {{"not a date", 1}, "not a date"},
  };
  for (const auto& [in, want] : rows) EXPECT_EQ(domain::shift_months(in.first, in.second), want) << in.first;
}

}  // namespace
}  // namespace qalamor::server::sales
